#pragma once
// A font as the reports name it: one of the three PDF base families, with its style
// and size. The printers draw with it and the preview paints with it.

namespace core {

struct Font {
    enum class Family { Courier, Helvetica, Times };
    Family family = Family::Helvetica;
    bool bold = false;
    bool italic = false;
    double size = 10;  // points
};

}  // namespace core
