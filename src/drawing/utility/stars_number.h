#pragma once
// The stars a thumbnail shows, declared here so the utilities that convert them need nothing
// from the drawing screen above them; the album knows it as TableShape::StarsNumber.

namespace Quillon::Pictura::Utility {

enum class StarsNumber : int { ZERO, ONE, TWO, THREE };

}  // namespace Quillon::Pictura::Utility
