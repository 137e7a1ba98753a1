#include "configuracao.h"
