#pragma once
// The game's side of its web page (page.js): the data folder's trips to the browser's
// storage, the text field that raises a phone's keyboard, and the frame times the page
// reports.
namespace zubrel::web {

// The data folder (IndexedDB under /data) changed: write it back. Writes that come while
// one is under way are joined into the next.
void saveDataFolder();
// A prompt opened or closed: focus the page's text field, or let it go.
void setTextEntry(bool open);
// One frame took this long; the first one also marks the time to the first frame.
void noteFrame(double ms);
// The game ended: the page says so.
void gameEnded();

}  // namespace zubrel::web
