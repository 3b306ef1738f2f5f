#include "updater/UpdateFeed.h"

#include <QString>
#include <QXmlStreamReader>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/NoCase.h"

namespace {

// The parts of the document the walk looks at. Text and CDATA are kept apart because the
// release-notes address is read from a text node only.
struct Node {
  enum class Kind { Element, Text, CData, Other };
  Kind kind = Kind::Other;
  std::string name;                                             // qualified name of an element
  std::vector<std::pair<std::string, std::string>> attributes;  // qualified name, value
  std::string text;                                             // of a text or CDATA node
  std::vector<std::unique_ptr<Node>> children;

  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  // Children are taken apart one level at a time from a list of our own, so freeing a tree
  // never recurses however deep it is.
  ~Node() {
    std::vector<std::unique_ptr<Node>> pending = std::move(children);
    while (!pending.empty()) {
      std::unique_ptr<Node> last = std::move(pending.back());
      pending.pop_back();
      for (auto& child : last->children) pending.push_back(std::move(child));
      last->children.clear();
    }
  }

  std::string LocalName() const {
    const auto colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
  }

  std::string Attribute(const std::string& fullName) const {
    for (const auto& [key, value] : attributes)
      if (plat::SameNoCase(key, fullName)) return value;
    return {};
  }
};

void appendText(Node& parent, Node::Kind kind, const QStringView text) {
  // A run of text the reader hands over in pieces is still one text node.
  if (kind == Node::Kind::Text && !parent.children.empty() &&
      parent.children.back()->kind == Node::Kind::Text) {
    parent.children.back()->text += text.toString().toStdString();
    return;
  }
  auto node = std::make_unique<Node>();
  node->kind = kind;
  node->text = text.toString().toStdString();
  parent.children.push_back(std::move(node));
}

// The position just past the end mark, or the end of the text when the mark is missing.
size_t pastMark(const std::string& content, size_t from, const char* mark) {
  const size_t at = content.find(mark, from);
  return at == std::string::npos ? content.size() : at + std::strlen(mark);
}

// True when the text has no declaration (a DOCTYPE, with its entities and default
// attributes) and no tag holds more than UpdateFeed::kMaxAttributes attributes, each counted
// by its "=" outside quotes. A feed has no use for a DTD, and one lets a small document
// grow without bound as it is read, so it is refused before the XML reader sees it.
// Comments, CDATA and processing instructions are passed over whole. One pass over the text.
bool withinBounds(const std::string& content) {
  size_t at = 0;
  while ((at = content.find('<', at)) != std::string::npos) {
    const std::string_view rest = std::string_view(content).substr(at);
    if (rest.starts_with("<!--")) {
      at = pastMark(content, at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      at = pastMark(content, at + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      at = pastMark(content, at + 2, "?>");
    } else if (rest.starts_with("<!")) {
      return false;
    } else {
      size_t count = 0;
      char quote = 0;
      for (++at; at < content.size() && (quote || content[at] != '>'); ++at) {
        const char c = content[at];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '=' && ++count > UpdateFeed::kMaxAttributes) {
          return false;
        }
      }
    }
  }
  return true;
}

// The document as a tree, or null when it is not well-formed or nested deeper than
// UpdateFeed::kMaxDepth, or has a DOCTYPE or an element of more than
// UpdateFeed::kMaxAttributes attributes. Prefixes are kept as written (no namespace processing), so an
// undeclared prefix is no error and names match by text.
std::unique_ptr<Node> parse(const std::string& content) {
  if (!withinBounds(content)) return nullptr;
  // Handed over as text, the reader takes it as UTF-8 whatever its byte-order mark or its
  // declaration says: in UTF-16 or another encoding the bytes counted above would not be
  // the characters read, and a feed could hide its attributes from the bound.
  QXmlStreamReader reader(QString::fromUtf8(content));
  reader.setNamespaceProcessing(false);
  auto document = std::make_unique<Node>();
  std::vector<Node*> open{document.get()};
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        auto element = std::make_unique<Node>();
        element->kind = Node::Kind::Element;
        element->name = reader.qualifiedName().toString().toStdString();
        for (const auto& attribute : reader.attributes())
          element->attributes.emplace_back(attribute.qualifiedName().toString().toStdString(),
                                           attribute.value().toString().toStdString());
        Node* raw = element.get();
        open.back()->children.push_back(std::move(element));
        open.push_back(raw);
        if (open.size() - 1 > UpdateFeed::kMaxDepth) return nullptr;
        break;
      }
      case QXmlStreamReader::DTD: return nullptr;  // refused above; never read past one
      case QXmlStreamReader::EndElement: open.pop_back(); break;
      case QXmlStreamReader::Characters:
        appendText(*open.back(), reader.isCDATA() ? Node::Kind::CData : Node::Kind::Text,
                   reader.text());
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
        open.back()->children.push_back(std::make_unique<Node>());
        break;
      default: break;
    }
  }
  if (reader.hasError()) return nullptr;
  return document;
}

bool isElement(const Node& node, const char* localName) {
  return node.kind == Node::Kind::Element && plat::SameNoCase(node.LocalName(), localName);
}

const Node* FindChild(const Node& node, const char* localName) {
  for (const auto& child : node.children)
    if (isElement(*child, localName)) return child.get();
  return nullptr;
}

std::string GetTextChild(const Node& node) {
  for (const auto& child : node.children)
    if (child->kind == Node::Kind::Text) return child->text;
  return {};
}

std::string FindDescriptionURL(const Node& item, const std::string& languageCode) {
  std::string fallback;
  for (const auto& child : item.children) {
    if (!isElement(*child, "releaseNotesLink")) continue;
    const std::string language = child->Attribute("xml:lang");
    if (language.empty() || plat::SameTextNoCase(language, languageCode))
      return GetTextChild(*child);
    if (fallback.empty()) fallback = GetTextChild(*child);
  }
  return fallback;
}

struct Walk {
  const std::string& runningVersion;
  const std::string& languageCode;
  std::optional<UpdateOffer> offer;

  bool walkItem(const Node& item) {
    const Node* enclosure = FindChild(item, "enclosure");
    if (!enclosure) return false;
    const std::string version = enclosure->Attribute("sparkle:version");
    if (!UpdateFeed::VersionIsNewer(runningVersion, version)) return false;
    UpdateOffer found;
    const std::string shown = enclosure->Attribute("sparkle:shortVersionString");
    found.Version = shown.empty() ? version : shown;
    found.ReleaseNotesUrl = FindDescriptionURL(item, languageCode);
    found.DownloadUrl = enclosure->Attribute("urlWin32");
    found.DownloadLength = UpdateFeed::LeadingNumber(enclosure->Attribute("lengthWin32"));
    found.CheckSum = enclosure->Attribute("MD5Win32");
    offer = std::move(found);
    return true;
  }

  bool WalkChannel(const Node& channel) {
    for (const auto& child : channel.children)
      if (isElement(*child, "item") && walkItem(*child)) return true;
    return false;
  }

  bool WalkRSS(const Node& rss) {
    for (const auto& child : rss.children)
      if (isElement(*child, "channel") && WalkChannel(*child)) return true;
    return false;
  }
};

// The numbers of a version text, each as its digits without leading zeros ("0" for zero),
// so that runs of any length compare by value.
std::vector<std::string> versionNumbers(const std::string& text) {
  std::vector<std::string> numbers;
  bool inRun = false;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      inRun = false;
      continue;
    }
    if (!inRun) numbers.emplace_back();
    inRun = true;
    std::string& number = numbers.back();
    if (number == "0") number.clear();
    number += c;
  }
  return numbers;
}

// <0, 0, >0 as a is below, equal to or above b; both in the form of versionNumbers.
int compareNumbers(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

}  // namespace

UpdateFeed::Reading UpdateFeed::GotXML(const std::string& content,
                                       const std::string& runningVersion,
                                       const std::string& languageCode) {
  Reading reading;
  const auto document = parse(content);
  if (!document) return reading;
  Walk walk{runningVersion, languageCode, {}};
  for (const auto& child : document->children) {
    if (!isElement(*child, "rss")) continue;
    reading.Readable = true;
    if (walk.WalkRSS(*child)) break;
  }
  reading.Offer = std::move(walk.offer);
  return reading;
}

bool UpdateFeed::VersionIsNewer(const std::string& current, const std::string& candidate) {
  std::vector<std::string> mine = versionNumbers(current);
  std::vector<std::string> theirs = versionNumbers(candidate);
  const bool mineShorter = mine.size() < theirs.size();
  const size_t n = std::max(mine.size(), theirs.size());
  mine.resize(n, "0");
  theirs.resize(n, "0");
  for (size_t i = 0; i < n; ++i) {
    const int order = compareNumbers(mine[i], theirs[i]);
    if (order != 0) return order < 0;
  }
  return mineShorter;
}

int64_t UpdateFeed::LeadingNumber(const std::string& text) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    const int digit = c - '0';
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}
