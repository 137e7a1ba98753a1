#include "portaleitura.h"
