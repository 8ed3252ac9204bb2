#pragma once
// The menu's balance texts, brought up to date after anything here changes a balance; nothing
// happens outside the menu (tests, a mission).
void RefreshMainMenuWallet();
