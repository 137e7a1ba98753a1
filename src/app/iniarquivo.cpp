#include "iniarquivo.h"
