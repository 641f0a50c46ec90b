#pragma once
// A registry from type to object, through which views reach the long-lived systems without
// knowing who made them. Bind<T> adds or replaces; a view's injected fields read the registry
// only when the view calls bindFields, so a later Bind does not change fields filled earlier.
//
//   class TaskView : public eng::Component {
//       InjectField<MetaSystem> metaSystem;
//       void onCreate() override { InjectService::BindFields(metaSystem); }
//   };

#include <typeindex>
#include <unordered_map>

namespace quorbel::qarn::app {

class InjectService {
public:
    template <class T>
    static void Bind(T* object) {
        registry()[std::type_index(typeid(T))] = object;
    }
    template <class T>
    static T* Get() {
        auto& r = registry();
        auto it = r.find(std::type_index(typeid(T)));
        return it == r.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// Fills each field whose type is bound; the others keep their value.
    template <class... F>
    static void BindFields(F&... fields) {
        (fields.fill(), ...);
    }

private:
    static std::unordered_map<std::type_index, void*>& registry();
};

/// Keeps an object registered under T for as long as the registration lives. A later object
/// registered under T is left in place when an earlier registration ends.
template <class T>
class Registration {
public:
    explicit Registration(T* object) : object_(object) { InjectService::Bind<T>(object); }
    ~Registration() {
        if (InjectService::Get<T>() == object_) InjectService::Bind<T>(nullptr);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    T* object_;
};

/// A field that InjectService fills. Reads as null until filled with a bound object.
template <class T>
class InjectField {
public:
    T* get() const { return value_; }
    T* operator->() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }
    void fill() {
        if (T* bound = InjectService::Get<T>()) value_ = bound;
    }

private:
    T* value_ = nullptr;
};

}  // namespace quorbel::qarn::app
