#include "menus/MenuWallet.h"

void RefreshMainMenuWallet() {}
