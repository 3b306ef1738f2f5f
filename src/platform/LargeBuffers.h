#pragma once
// How the process's allocator treats the large pixel buffers of pictures.

namespace plat::LargeBuffers {

// Every buffer of 16 MB and more (a picture of four megapixels and up) is mapped on its own
// and given back to the system when freed. By default the allocator raises that bound to
// the largest buffer freed so far, after which decoded originals and page pictures freed on
// another thread than the one that made them stay in that thread's pool: an export from
// originals then held half again as much memory as it used. Called once by main().
void ReturnToSystemWhenFreed();

}  // namespace plat::LargeBuffers
