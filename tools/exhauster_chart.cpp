#include "paint_kit.h"
#include "pictures.h"
namespace gen { QImage drawExhausterChart() { return whiteCanvas(434, 450); } }
