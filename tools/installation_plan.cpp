#include "paint_kit.h"
#include "pictures.h"
namespace gen { QImage drawInstallationPlan() { return whiteCanvas(817, 697); } }
