#pragma once
#include <string>

#include "shell/EntryPoints.h"

struct StandInCall {
    std::string layout;
    const void* primeiro = nullptr;
    const void* segundo = nullptr;
};
extern StandInCall ultimaChamada;
