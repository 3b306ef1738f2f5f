#pragma once
// The collage module's canvas. So far only its kind: a look drawn on it sizes its elements
// by the canvas's width and halves its shadows and thins its keylines on the zones.

#include <memory>

#include "canvas/KorvoCanvas.h"

class CollageCanvas : public KorvoCanvas {};

using CollageCanvasPtr = std::shared_ptr<CollageCanvas>;
