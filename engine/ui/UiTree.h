#pragma once
// What UiLoader built from one file: the root object and every widget by path ("Root/Panel/Play"). Lookups take
// a full path, a path tail ("Panel/Play") or a plain name, and return the first widget in tree order that ends
// with it. Controllers bind with Require, which fails loudly naming the file and widget.
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

class UiBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UiTree {
public:
    UiTree() = default;
    UiTree(std::string file, std::string error) : file_(std::move(file)), error_(std::move(error)) {}

    bool ok() const { return error_.empty() && root_.get() != nullptr; }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }
    GameObject* root() const { return root_.get(); }

    GameObject* FindObject(std::string_view nameOrPath) const;
    // Full path of the widget a lookup finds ("" when none).
    std::string PathOf(std::string_view nameOrPath) const;
    template <class T>
    T* Find(std::string_view nameOrPath) const {
        GameObject* go = FindObject(nameOrPath);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Throw UiBindingError ("ui/lobby.json: widget 'Play' not found" / "... has no Button") on a miss.
    GameObject* RequireObject(std::string_view nameOrPath) const;
    template <class T>
    T* Require(std::string_view nameOrPath) const {
        GameObject* go = RequireObject(nameOrPath);
        if (T* t = go->GetComponent<T>()) return t;
        throw UiBindingError(file_ + ": widget '" + PathOf(nameOrPath) + "' has no " + TypeName(typeid(T)));
    }

    // Loader side.
    void SetRoot(GameObject* root) { root_ = root; }
    void AddWidget(std::string path, GameObject* go) { widgets_.emplace_back(std::move(path), go); }
    const std::vector<std::pair<std::string, Handle<GameObject>>>& widgets() const { return widgets_; }

private:
    static std::string TypeName(const std::type_info& t);
    const std::pair<std::string, Handle<GameObject>>* Lookup(std::string_view q) const;

    std::string file_, error_;
    Handle<GameObject> root_;
    std::vector<std::pair<std::string, Handle<GameObject>>> widgets_;  // tree order
};

}  // namespace engine
