#pragma once
// One shape for "refused, and why": what every function that can refuse
// gives back. Either the thing it made, or a whole sentence saying why not.
#include <QString>

#include <optional>
#include <utility>

namespace lunaqir {

template <class T = void>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Refused(const QString& why)
    {
        Result r;
        r.why_ = why;
        return r;
    }

    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    // Empty when it did not refuse.
    const QString& why() const { return why_; }

private:
    Result() = default;
    std::optional<T> value_;
    QString why_;
};

template <>
class Result<void> {
public:
    Result() = default; // done
    static Result Refused(const QString& why)
    {
        Result r;
        r.refused_ = true;
        r.why_ = why;
        return r;
    }

    bool ok() const { return !refused_; }
    const QString& why() const { return why_; }

private:
    bool refused_ = false;
    QString why_;
};

} // namespace lunaqir
