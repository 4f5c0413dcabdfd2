/*
 * Holds the session values that routine bodies read and the registry the routines are found in.
 * Variable and routine names are upper-cased both when stored and when looked up, so case never
 * matters. The registry hands out shared pointers under its lock, and a routine replaced meanwhile
 * stays alive for whoever holds it.
 */
#include "platform/db/Routines.h"

#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/sql/Tokenizer.h"

namespace db {

namespace {
// Returned by reference for whatever is missing, so it has to be an object that outlives the call.
const Value kNull;
}

SessionState::SessionState() : own_(std::make_unique<SessionData>()), data_(own_.get()) {}
SessionState::~SessionState() = default;
// Copies the values `other` currently reads through data_ into storage of its own, so later
// changes to either session do not show in the other.
SessionState::SessionState(const SessionState& other)
    : own_(std::make_unique<SessionData>(*other.data_)), data_(own_.get()), clock_(other.clock_) {}
SessionState& SessionState::operator=(const SessionState& other) {
    if (this != &other) {
        *data_ = *other.data_;
        clock_ = other.clock_;
    }
    return *this;
}

const Value& SessionState::Var(std::string_view name) const {
    auto it = data_->vars.find(core::UpperCase(name));
    return it == data_->vars.end() ? kNull : it->second;
}

void SessionState::SetVar(std::string_view name, Value v) { data_->vars[core::UpperCase(name)] = std::move(v); }

// Rounds to the nearest second instead of cutting: a clock at 0.00001 day (0.864 s) gives 1/86400.
double SessionState::SysDate() const {
    double now = clock_ ? clock_() : core::Now();
    // Oracle DATE keeps whole seconds.
    return std::floor(now * 86400.0 + 0.5) / 86400.0;
}

const Value& RoutineCall::Arg(size_t i) const { return i < args.size() ? args[i] : kNull; }

void RoutineCall::Raise(int code, const std::string& text) const { RaiseApplicationError(code, text); }

void RaiseApplicationError(int code, const std::string& text) {
    // Either sign is accepted: -20001 and 20001 raise the same error.
    if (code < 0) code = -code;
    throw Ora(code, text);
}

RoutineRegistry& RoutineRegistry::Default() {
    static RoutineRegistry registry;
    return registry;
}

void RoutineRegistry::Register(Routine routine) {
    routine.name = core::UpperCase(routine.name);
    std::lock_guard lock(mutex_);
    // Copied first, because the routine and its name are moved from in the next statement.
    std::string key = routine.name;
    routines_[key] = std::make_shared<const Routine>(std::move(routine));
    // Raised only after the map holds the routine, so whoever sees the new number also finds the
    // routine.
    ++version_;
}

std::shared_ptr<const Routine> RoutineRegistry::Find(std::string_view name) const {
    std::string key = core::UpperCase(name);
    std::lock_guard lock(mutex_);
    auto it = routines_.find(key);
    return it == routines_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const Routine>> RoutineRegistry::All() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<const Routine>> out;
    for (auto& [k, v] : routines_) out.push_back(v);
    return out;
}

// Read on every statement, so without the lock.
std::uint64_t RoutineRegistry::Version() const { return version_.load(std::memory_order_acquire); }

}  // namespace db
