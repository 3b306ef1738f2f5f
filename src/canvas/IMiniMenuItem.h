#pragma once
// The mark of everything a MiniMenu lays out: only children that carry it are placed and
// sized by the tool bar; other children (an open drop-down, say) are left where they are.

class IMiniMenuItem {
 public:
  virtual ~IMiniMenuItem() = default;

 protected:
  IMiniMenuItem() = default;
  IMiniMenuItem(const IMiniMenuItem&) = default;
  IMiniMenuItem& operator=(const IMiniMenuItem&) = default;
};
