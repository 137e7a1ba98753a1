#include "link/portaleitura.h"
