#pragma once
// How the process's allocator treats the large pixel buffers of pictures.

namespace plat::LargeBuffers {

// Every buffer of 16 MB and more (a picture of four megapixels and up) is mapped on its own
// and given back to the system when freed. By default the allocator raises that bound to
// the largest buffer freed so far, after which decoded originals and page pictures freed on
// another thread than the one that made them stay in that thread's pool: an export from
// originals then held half again as much memory as it used. Called once by main().
void ReturnToSystemWhenFreed();

// Hands back to the system what the pools hold freed. Each thread allocates from a pool of
// its own, and a pool keeps the pictures freed into it (a frame's decoded original, 7 to
// 12 MB, lies below the bound above): a page drawn from originals decoded on worker threads
// held about two page buffers of freed pictures in their pools besides what was in use.
// Called where such pictures have just been freed: by a decode worker once its picture is
// made, as each decoded original is taken for drawing, and after each exported page. Does
// nothing while a FreedBuffersKept lives, whose end gives everything back.
// (One pool shared by every thread held less still, but threads reading project files at
// once then waited on it: the home's previews came in two and a half times slower.)
void GiveBackFreed();

}  // namespace plat::LargeBuffers
