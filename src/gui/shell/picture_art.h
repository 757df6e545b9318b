// The program's pictures, painted by our own code at load time: the title picture, the four suit
// symbols, the 52 card faces and the card back, and the icon.
#pragma once

#include <QImage>
#include <QSize>
#include <string_view>

namespace tarvex {

// Logical size of a named picture: "BITMAP_1" 257 x 146, "CLUB" "SPADE" "DIAMOND" "HEART" 11 x 11,
// "C1".."C53" 71 x 96, "KX" 32 x 32. An empty size for any other name.
QSize PictureSize(std::string_view name);

// The named picture at its logical size times `scale` device pixels, with that device pixel ratio
// set, so that it draws crisply on a scaled screen. A null image for a name that is no picture.
QImage RenderPicture(std::string_view name, qreal scale = 1.0);

}  // namespace tarvex
