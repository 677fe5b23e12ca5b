#pragma once
// Pictures from this program's resources as 24-bit pixels, and resampling them.
#include "host/HostTypes.h"

namespace kvb::gui {

// A BITMAP resource; throws std::runtime_error when there is none by that id.
Pixels24 LoadBitmapResource(int id);

// A JPEG kept as an RCDATA resource, decoded by the system's own imaging codecs;
// throws std::runtime_error when it is missing or cannot be decoded.
Pixels24 LoadJpegResource(int id);

// The picture resampled to another size; a plain copy when the size is the same.
Pixels24 StretchPicture(const Pixels24& picture, int width, int height);

} // namespace kvb::gui
