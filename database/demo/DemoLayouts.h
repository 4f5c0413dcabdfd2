#pragma once
// The paper notes of the company without NF-e (the other line of business): the note
// layout its order category prints on, a second layout for the designer's list, and its
// closed load list of yesterday invoiced on paper, one note in typing per order.
#include "database/demo/DemoDatabase.h"

namespace demo {

// Called by Fechamento once that company's load lists are written.
void NotasEmPapel(db::Engine& engine, Summary& summary);

}  // namespace demo
