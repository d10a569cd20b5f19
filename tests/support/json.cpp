/*
 * Reads JSON text by recursive descent into a tree of Value nodes, then serves lookups on that
 * tree. Value::parse() drives a Parser, whose value() looks at the next character and hands over
 * to the routine for that kind; arrays and objects call value() again for what they contain. A
 * successful routine leaves the position just past its item, and a failure travels straight up
 * with the message in error. Lookups that miss return a shared neutral object, so callers can go
 * on chaining.
 */
#include "support/json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace json {

namespace {
// Lookups return references, so a miss needs an object that outlives the call. The static is built
// on first use and serves every later miss.
const Value& null_value()
{
    static const Value v;
    return v;
}
const std::string empty_string;
const std::vector<Value> empty_array;
}  // namespace

// Value's friend declaration names json::Parser, so this class has to stay outside the unnamed
// namespace to reach the private fields. It keeps a reference to the text, which must outlive it.
class Parser {
public:
    explicit Parser(const std::string& t) : t_(t) {}

    bool value(Value* v)
    {
        skip();
        if (p_ >= t_.size())
            return fail("unexpected end");
        const char c = t_[p_];
        if (c == '{')
            return object(v);
        if (c == '[')
            return array(v);
        if (c == '"') {
            v->type_ = Value::string;
            return string(&v->string_);
        }
        // compare() clips at the end of the text, so a cut-off word such as "nul" does not match
        // and falls through to number(), which rejects it.
        if (t_.compare(p_, 4, "null") == 0) {
            p_ += 4;
            v->type_ = Value::null;
            return true;
        }
        if (t_.compare(p_, 4, "true") == 0) {
            p_ += 4;
            v->type_ = Value::boolean;
            v->bool_ = true;
            return true;
        }
        if (t_.compare(p_, 5, "false") == 0) {
            p_ += 5;
            // bool_ needs no assignment: v is a fresh Value on every path here, and bool_ starts
            // as false.
            v->type_ = Value::boolean;
            return true;
        }
        return number(v);
    }

    bool done()
    {
        skip();
        return p_ == t_.size();
    }

    std::string error;

private:
    void skip()
    {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r'))
            ++p_;
    }
    bool fail(const std::string& m)
    {
        error = m + " at " + std::to_string(p_);
        return false;
    }
    bool object(Value* v)
    {
        v->type_ = Value::object;
        ++p_;
        skip();
        if (p_ < t_.size() && t_[p_] == '}') {
            ++p_;
            return true;
        }
        // After a comma the loop needs another key, so {"a":1,} is refused. Members are appended
        // in text order and a repeated key is kept twice; lookups find the first.
        for (;;) {
            skip();
            std::string key;
            if (p_ >= t_.size() || t_[p_] != '"' || !string(&key))
                return fail("expected a key");
            skip();
            if (p_ >= t_.size() || t_[p_] != ':')
                return fail("expected ':'");
            ++p_;
            Value item;
            if (!value(&item))
                return false;
            v->object_.emplace_back(key, std::move(item));
            skip();
            if (p_ < t_.size() && t_[p_] == ',') {
                ++p_;
                continue;
            }
            if (p_ < t_.size() && t_[p_] == '}') {
                ++p_;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }
    bool array(Value* v)
    {
        v->type_ = Value::array;
        ++p_;
        skip();
        if (p_ < t_.size() && t_[p_] == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            Value item;
            if (!value(&item))
                return false;
            v->array_.push_back(std::move(item));
            skip();
            if (p_ < t_.size() && t_[p_] == ',') {
                ++p_;
                continue;
            }
            if (p_ < t_.size() && t_[p_] == ']') {
                ++p_;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }
    bool string(std::string* out)
    {
        ++p_;
        while (p_ < t_.size() && t_[p_] != '"') {
            char c = t_[p_++];
            if (c == '\\') {
                if (p_ >= t_.size())
                    return fail("bad escape");
                const char e = t_[p_++];
                switch (e) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'r': c = '\r'; break;
                case 'b': c = '\b'; break;
                case 'f': c = '\f'; break;
                case 'u': {
                    if (p_ + 4 > t_.size())
                        return fail("bad \\u");
                    const long code = std::strtol(t_.substr(p_, 4).c_str(), nullptr, 16);
                    p_ += 4;
                    c = static_cast<char>(code);  // the traces escape only control bytes
                    break;
                }
                default: c = e; break;
                }
            }
            out->push_back(c);
        }
        if (p_ >= t_.size())
            return fail("unterminated string");
        ++p_;
        return true;
    }
    // Gathers the characters that may occur in a number and leaves the reading to the C library.
    // Both a double and a 64-bit integer are kept, since a double cannot hold every integer above
    // 2^53. For 12.75, number_ is 12.75 and integer_ is 12, which is what i() returns.
    bool number(Value* v)
    {
        const size_t start = p_;
        while (p_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[p_])) || t_[p_] == '-' ||
                                  t_[p_] == '+' || t_[p_] == '.' || t_[p_] == 'e' || t_[p_] == 'E'))
            ++p_;
        if (p_ == start)
            return fail("unexpected character");
        const std::string text = t_.substr(start, p_ - start);
        v->type_ = Value::number;
        v->number_ = std::strtod(text.c_str(), nullptr);
        v->integer_ = std::strtoll(text.c_str(), nullptr, 10);
        return true;
    }

    const std::string& t_;
    size_t p_ = 0;
};

// Accepts exactly one value with only white space around it. After a failure *out may hold a
// partly read tree. An empty parser error means that the value itself was read but more text
// followed. *error is untouched on success.
bool Value::parse(const std::string& text, Value* out, std::string* error)
{
    Parser parser(text);
    *out = Value();
    if (!parser.value(out) || !parser.done()) {
        *error = parser.error.empty() ? "trailing text" : parser.error;
        return false;
    }
    return true;
}

// Does not fail the test, so callers can probe for optional keys. A key whose value is null still
// counts as present.
bool Value::has(const std::string& key) const
{
    if (type_ != object)
        return false;
    for (const auto& kv : object_)
        if (kv.first == key)
            return true;
    return false;
}

std::int64_t Value::i() const
{
    if (type_ != number) {
        ADD_FAILURE() << "not a number: " << dump();
        return 0;
    }
    return integer_;
}

const std::string& Value::s() const
{
    if (type_ != string) {
        ADD_FAILURE() << "not a string: " << dump();
        return empty_string;
    }
    return string_;
}

const std::vector<Value>& Value::items() const
{
    if (type_ != array) {
        ADD_FAILURE() << "not an array: " << dump();
        return empty_array;
    }
    return array_;
}

const Value& Value::operator[](const std::string& key) const
{
    if (type_ == object) {
        for (const auto& kv : object_)
            if (kv.first == key)
                return kv.second;
    }
    ADD_FAILURE() << "no key \"" << key << "\" in " << dump();
    return null_value();
}

const Value& Value::operator[](size_t index) const
{
    if (type_ != array || index >= array_.size()) {
        ADD_FAILURE() << "no item " << index << " in " << dump();
        return null_value();
    }
    return array_[index];
}

// Strings are written without escapes and numbers from integer_, so the result is for reading, not
// for parsing again.
std::string Value::dump() const
{
    std::ostringstream o;
    switch (type_) {
    case null: o << "null"; break;
    case boolean: o << (bool_ ? "true" : "false"); break;
    case number: o << integer_; break;
    case string: o << '"' << string_ << '"'; break;
    case array:
        o << '[';
        for (size_t k = 0; k < array_.size(); ++k)
            o << (k ? "," : "") << array_[k].dump();
        o << ']';
        break;
    case object:
        o << '{';
        for (size_t k = 0; k < object_.size(); ++k)
            o << (k ? "," : "") << '"' << object_[k].first << "\":" << object_[k].second.dump();
        o << '}';
        break;
    }
    return o.str();
}

}  // namespace json
