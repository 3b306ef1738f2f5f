#pragma once
// The identity of every stored object: five parts of 8, 4, 4, 4 and 12 characters drawn
// at random from digits and letters of both cases, joined by "-". Not a hexadecimal UUID.
// A place that may hold no id holds a null GuidPtr. New ids are drawn from the operating
// system's random source, so no launch can repeat another's ids; any thread may make them.

#include <memory>
#include <string>

class Guid;
using GuidPtr = std::shared_ptr<Guid>;

class Guid {
 public:
  static constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

  // A new random id.
  Guid();
  // True: the empty id. False: a new random id.
  explicit Guid(bool empty);
  // An empty text gives the empty id; an invalid text leaves all five parts empty.
  explicit Guid(const std::string& text);
  explicit Guid(const char* text) : Guid(std::string(text ? text : "")) {}
  Guid(const Guid&) = default;
  Guid& operator=(const Guid&) = default;

  static std::string EmptyGuid() { return kEmptyGuid; }
  // True when the text has at least five "-"-separated pieces and the first five have
  // 8, 4, 4, 4 and 12 characters; the characters themselves are not examined.
  static bool ValidGuid(const std::string& text);

  bool IsEmpty() const;
  // Draws five new parts into this id and returns the new text.
  std::string NewGuid();

  std::string GuidString() const;
  // Changes nothing when ValidGuid rejects the text.
  void SetGuidString(const std::string& text);
  // The text as an SQL literal (quotes doubled). Values are bound, never spliced;
  // this exists for display and logs.
  std::string SqlString() const;

  // Orders by text, letters without regard to case; a null other gives -1.
  int Compare(const Guid* other) const;
  bool operator==(const Guid& o) const { return Compare(&o) == 0; }
  bool operator<(const Guid& o) const { return Compare(&o) < 0; }

  // A text of the given length from the chosen character sets, in the order
  // digits "1234567890", a-z, A-Z, symbols "|@#~$%()=^*+[]{}-_".
  static std::string RandomString(int length, bool digits, bool lower, bool upper, bool symbols);

 private:
  // Draws five new parts into this id.
  void DrawParts();

  std::string a, b, c, d, e;  // the five parts, empty until set
};
