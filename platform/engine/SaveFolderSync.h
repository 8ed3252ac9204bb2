#pragma once
// A browser keeps the save folder in the page's memory; the page copies it to the browser's
// IndexedDB, and this asks for that copy after a write, so a reload or a closed tab loses no
// committed change. On the desktop the files are already on disk and this does nothing.
void SyncSaveFolder();
