#pragma once
// What a module keeps of the book file its chapter was read from (engine/bible_chapter.cpp).
namespace engine {

class TBible;

// Lets go of the book kept for the module: it is closed, or takes another descriptor.
void ForgetHeldBook(const TBible& bible);

}  // namespace engine
