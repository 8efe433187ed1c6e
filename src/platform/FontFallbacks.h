// Faces for the layout's font names on systems that lack them.
#pragma once

namespace qel {

// Tahoma, the face of the caps and the title bar, is narrow; where it is missing, a condensed face
// keeps captions such as " full half" and " Caps Lock" inside their caps.
void installFontFallbacks();

} // namespace qel
