#include "platform/core/Exceptions.h"

#include <iostream>
#include <mutex>

namespace core {
namespace {

std::mutex presenterMutex;

MessagePresenter& Presenter() {
    static MessagePresenter presenter;
    return presenter;
}

const char* KindLabel(MsgKind kind) {
    static constexpr const char* labels[] = {"", "Information: ", "Warning: ", "Error: "};
    return labels[static_cast<int>(kind)];
}

}  // namespace

void Abort() { throw EAbort(); }

void SetMessagePresenter(MessagePresenter presenter) {
    std::lock_guard lock(presenterMutex);
    Presenter() = std::move(presenter);
}

void PresentMessage(const std::string& text, MsgKind kind) {
    MessagePresenter presenter;
    {
        std::lock_guard lock(presenterMutex);
        presenter = Presenter();
    }
    if (presenter) {
        presenter(text, kind);
    } else {
        std::cerr << KindLabel(kind) << text << '\n';
    }
}

void ShowAndAbort(const std::string& text, MsgKind kind) {
    PresentMessage(text, kind);
    Abort();
}

}  // namespace core
