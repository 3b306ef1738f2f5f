#pragma once
// The picture callback by which a view hands out its finished picture.

#include <functional>
#include <memory>

namespace plat {
class Picture;
}

namespace GlobalDefs {

// Gives the finished picture of a view when asked, or null when there is none.
using GetImageDelegate = std::function<std::shared_ptr<plat::Picture>()>;

}  // namespace GlobalDefs
