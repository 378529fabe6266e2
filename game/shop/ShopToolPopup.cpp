#include "game/shop/ShopToolPopup.h"
