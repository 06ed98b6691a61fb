// The free space of one atlas page as a skyline: the height of what is packed so far at each
// x, as a run of flat segments. A rectangle goes where its top ends lowest (then leftmost),
// resting on the segments under it; the space below a higher neighbour is given up.
#pragma once
#include <cstddef>
#include <vector>

class Skyline {
public:
    Skyline(int width, int height);

    // Finds the place of a `w` x `h` rectangle and takes it: its top-left corner in `x`, `y`.
    // False, with nothing taken, when it fits nowhere.
    bool Place(int w, int h, int& x, int& y);

private:
    struct Segment {
        int x;
        int y;  // the height packed so far over [x, x + width)
        int width;
    };
    // The y a `w`-wide rectangle starting at segment `i` would rest at; -1 when it leaves the page.
    int RestingY(std::size_t i, int w, int h) const;

    int width_;
    int height_;
    std::vector<Segment> segments_;  // left to right, covering [0, width_)
};
