#pragma once
// Callback holders: an object paired with one of its member functions.
// Every registration takes a holder by reference and the kit keeps its own
// clone, so the caller's holder may go away at once.

#include <memory>

namespace kit {

class Callback {
public:
    virtual ~Callback() = default;
    virtual void call() const = 0;
    virtual Callback* clone() const = 0;
};

template <class T>
class __Callback : public Callback {
public:
    using Member = void (T::*)();

    __Callback(T* object, Member first, Member second = nullptr)
        : object_(object), first_(first), second_(second) {}

    // The first member when set, else the second, else nothing.
    void call() const override {
        if (!object_) return;
        if (first_) (object_->*first_)();
        else if (second_) (object_->*second_)();
    }
    __Callback* clone() const override { return new __Callback(*this); }

    T* object() const { return object_; }

private:
    T* object_;
    Member first_;
    Member second_;
};

// makeCallback(this, &Plugin::startup)
template <class T>
__Callback<T> makeCallback(T* object, void (T::*member)()) {
    return __Callback<T>(object, member);
}

// A kit-owned copy of a holder; empty when none was given.
using CallbackCopy = std::shared_ptr<const Callback>;
inline CallbackCopy copyCallback(const Callback& cb) { return CallbackCopy(cb.clone()); }

}  // namespace kit
