// A small JSON reader for the traces of scripted runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace json {

class Value {
public:
    enum Type { null, boolean, number, string, array, object };

    Type type() const { return type_; }
    bool is_null() const { return type_ == null; }
    bool has(const std::string& key) const;

    // Accessors fail the running test (and return a neutral value) when the
    // value is not of the asked type or the key is missing.
    std::int64_t i() const;
    const std::string& s() const;
    const std::vector<Value>& items() const;
    const Value& operator[](const std::string& key) const;
    const Value& operator[](size_t index) const;
    size_t size() const { return type_ == array ? array_.size() : object_.size(); }

    // For readable failure messages.
    std::string dump() const;

    static bool parse(const std::string& text, Value* out, std::string* error);

private:
    friend class Parser;
    Type type_ = null;
    bool bool_ = false;
    double number_ = 0;
    std::int64_t integer_ = 0;
    std::string string_;
    std::vector<Value> array_;
    std::vector<std::pair<std::string, Value>> object_;
};

}  // namespace json
