#include "board/TileGrid.h"
