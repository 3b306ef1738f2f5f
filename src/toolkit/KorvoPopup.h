#pragma once
// The base of every modal popup panel: 446 by 340 pixels with a dark header band carrying a
// picture, a lighter body, a thin translucent outline, a large header text and a smaller
// body text, plus builders with which a subclass adds texts, entry fields, links and
// buttons at the panels' fixed margins, sizes and fonts.
//
// Result protocol: the owner binds the panel's OnClose and asks the main window to show
// it on the popup layer; the panel's own buttons store a word naming the choice under
// "action" (and any entered values under further keys) in ValueDictionary, then close the
// panel; the owner's handler unbinds itself, reads the dictionary and closes the layer.
// An owner takes a secret (a password) out with TakeValue, so it does not linger in the
// closed panel.
//
// Made with Create<T>(): the panel's construction adds child widgets, which needs the
// panel to be owned by a shared pointer already. A subclass overrides Constructor(), calls
// KorvoPopup::Constructor() first, then replaces the header and body texts, may resize the
// panel and builds its widgets. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/NoCase.h"
#include "toolkit/FlatUIObject.h"

class FlatUILabel;
class FlatUITextField;
class KorvoPushButton;
class LinkText;
class PanelStateMachine;

class KorvoPopup : public FlatUIObject {
 protected:
  // Only Create() can name it, so no panel exists without its construction.
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  // Result keys compare without regard to letter case.
  using Dictionary = std::map<std::string, std::string, plat::TextNoCaseLess>;

  static constexpr int kWidth = 446;
  static constexpr int kHeight = 340;
  static constexpr int kHeaderBandHeight = 80;
  static constexpr int kMargin = 20;
  static constexpr int kFieldHeight = 30;
  static constexpr int kButtonHeight = 36;
  static constexpr int kButtonGap = 6;
  static constexpr int kLinkGap = 10;
  static constexpr double kHeaderSize = 24;
  static constexpr double kTextSize = 12;
  static constexpr const char* kFont = "Open Sans";
  static constexpr plat::Color kOutlineColor{0x80000000u};  // black, transparency 128
  static constexpr plat::Color kOpenBackColor{0x40000000u};
  static constexpr const char* kPlaceholderHeader = "HEADER IS HERE!";
  static const char* const kPlaceholderBody;

  // ---- construction
  // Makes a panel of class T (KorvoPopup or a subclass taking ConstructKey first) and runs
  // its Constructor.
  template <class T = KorvoPopup, class... Args>
  static std::shared_ptr<T> Create(Args&&... args) {
    auto popup = std::make_shared<T>(ConstructKey(), std::forward<Args>(args)...);
    static_cast<KorvoPopup&>(*popup).Constructor();
    return popup;
  }
  explicit KorvoPopup(ConstructKey) {}

  // ---- contents
  std::shared_ptr<FlatUILabel> Header;               // the header text
  std::shared_ptr<FlatUILabel> Body;                 // the body text
  std::vector<std::shared_ptr<FlatUILabel>> Labels;  // made by AddLabel, in order
  Dictionary ValueDictionary;                        // the result for the owner
  bool Cancelled = false;                            // for subclasses and owners; never read here

  // Removes the value under key and returns it; nothing when there is none.
  std::optional<std::string> TakeValue(const std::string& key);

  // ---- builders: each makes the widget, adds it as a child and returns it
  virtual std::shared_ptr<FlatUILabel> AddBody(const std::string& text, int top);
  virtual std::shared_ptr<KorvoPushButton> AddButton(const std::string& caption, int width);
  virtual std::shared_ptr<FlatUITextField> AddField(const std::string& cueText, int top);
  virtual std::shared_ptr<FlatUILabel> AddHeader(const std::string& text, int top);
  virtual std::shared_ptr<FlatUILabel> AddLabel(const std::string& text, int left, int top);
  virtual std::shared_ptr<LinkText> AddLinkText(const std::string& text, int width);

  // ---- placement and panel switching
  // Places the panel in the middle of its parent.
  virtual void Center();
  // Asks the layer holding this panel to show another one (this panel closes).
  virtual void ChangeState(const std::shared_ptr<KorvoPopup>& panel);
  // Asks the layer holding this panel to show its starting panel again.
  virtual void Reset();

 protected:
  // Size, the "Opened" log line, header and body placeholders, an empty dictionary.
  virtual void Constructor();

  bool HandleMouseDown(int x, int y) override;
  void HandleOpen() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  // The parent as a panel state machine; throws when there is none or it is another kind.
  std::shared_ptr<PanelStateMachine> PanelManager() const;
  std::shared_ptr<FlatUILabel> MakeText(const std::string& text, double size) const;

  std::vector<std::shared_ptr<KorvoPushButton>> Buttons;  // made by AddButton; first is rightmost
  int NextTabStop = 1;                                    // the next field's Tab order place
};

using KorvoPopupPtr = std::shared_ptr<KorvoPopup>;
