// The story, told across the pictures shown between the levels: the text
// of every page and the illustration above it.
#pragma once
#include <vector>

#include "image.h"

struct StoryPage {
    const char* file;
    int theme;            // the world it shows (1..7)
    const char* heading;  // chapter title, or nullptr on a follow-up page
    const char* text;
    void (*illustrate)(Image& img);  // paints the 320x150 picture above the text
};

// In the order the story shows them.
const std::vector<StoryPage>& story_pages();
Image story_picture(const StoryPage& page);
// The name of the first page whose text overflows its box, or nullptr.
const char* story_page_too_long();
