// WebSaves: where the browser keeps the data folder. The page names the folder
// (Module.savesFolder); before the game starts, WebLibrary.js mounts it on IndexedDB and reads
// it in full. Every change to it marks it, and at the end of that frame (and when the page is
// hidden or left) the folder is written back to IndexedDB. Without IndexedDB (private
// browsing, blocked or full storage) the folder lives in memory: the game goes on, the page
// says so once, and the log has one line.
#pragma once

#include <string>

namespace engine::WebSaves {

// True when the folder lives on IndexedDB; otherwise `why` says what the browser answered.
bool Persistent(std::string* why = nullptr);
// One line for the start-up log.
std::string Describe();

}  // namespace engine::WebSaves
