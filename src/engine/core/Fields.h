#pragma once
// The binding of a component's designer-settable fields: each class lists them once in
// fields(FieldVisitor&), and loaders, copiers and tools walk that list. A number field may
// state the range data must give it in (see Range.h); without one the loader still holds it
// to finite values within ±Range::kLimit.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Range.h"

namespace eng {

struct Template;

/// A field holding an object template, written "@<template name>" in data.
struct TemplateRef {
  std::string name;
  const Template* tpl = nullptr;
  explicit operator bool() const { return tpl != nullptr; }
};

/// One choice among fixed words, stored as its index (a body's "dynamic" / "static", ...).
struct Choice {
  int& value;
  const std::vector<std::string>& words;
};

/// A list or table of fixed shape that the class holds in arrays (a spawn table, prices by
/// item): data gives exactly `columns` values, or with `rows` above 0 exactly `rows` lists of
/// `columns` values each, stored row after row from `data`. The class's arrays are its
/// construction defaults; data that leaves the field out keeps them.
template <class T>
struct Cells {
  T* data;
  std::size_t rows;
  std::size_t columns;
  std::size_t size() const { return (rows > 0 ? rows : 1) * columns; }
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(const char* name, bool& v) = 0;
  virtual void field(const char* name, int& v) = 0;
  virtual void field(const char* name, float& v) = 0;
  virtual void field(const char* name, std::string& v) = 0;
  virtual void field(const char* name, Vec2& v) = 0;
  virtual void field(const char* name, Vec3& v) = 0;
  virtual void field(const char* name, Color& v) = 0;
  virtual void field(const char* name, TemplateRef& v) = 0;
  virtual void field(const char* name, ObjectRef& v) = 0;
  virtual void field(const char* name, Choice v) = 0;
  virtual void field(const char* name, std::vector<int>& v) = 0;
  virtual void field(const char* name, std::vector<float>& v) = 0;
  virtual void field(const char* name, std::vector<std::string>& v) = 0;
  virtual void field(const char* name, std::vector<TemplateRef>& v) = 0;
  virtual void field(const char* name, std::vector<ObjectRef>& v) = 0;
  virtual void field(const char* name, Cells<int> v) = 0;
  virtual void field(const char* name, Cells<float> v) = 0;
  virtual void field(const char* name, Cells<std::string> v) = 0;

  // The same with the range data must give the value in (each element of a vector or
  // list). Visitors that do not read data need not care: these pass the value on without it.
  virtual void field(const char* name, int& v, Range) { field(name, v); }
  virtual void field(const char* name, float& v, Range) { field(name, v); }
  virtual void field(const char* name, Vec2& v, Range) { field(name, v); }
  virtual void field(const char* name, Vec3& v, Range) { field(name, v); }
  virtual void field(const char* name, std::vector<int>& v, Range) { field(name, v); }
  virtual void field(const char* name, std::vector<float>& v, Range) { field(name, v); }
  virtual void field(const char* name, Cells<int> v, Range) { field(name, v); }
  virtual void field(const char* name, Cells<float> v, Range) { field(name, v); }

  // A kind's constants: designer values that no play changes (how high above a monster its
  // bar floats, what sort of monster the built-in player takes it for). Data gives them as
  // any field, range and all, and every visitor sees them as fields; the state hash leaves
  // them out, as it leaves out the fixed-shape lists.
  virtual void constant(const char* name, float& v, Range r) { field(name, v, r); }
  virtual void constant(const char* name, Choice v) { field(name, v); }
  virtual void constant(const char* name, std::string& v) { field(name, v); }
};

/// A visitor that ignores every field; derive and override the kinds you care about.
class FieldVisitorBase : public FieldVisitor {
 public:
  using FieldVisitor::field;  // the ranged kinds, which pass on to these
  void field(const char*, bool&) override {}
  void field(const char*, int&) override {}
  void field(const char*, float&) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, Vec2&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, Color&) override {}
  void field(const char*, TemplateRef&) override {}
  void field(const char*, ObjectRef&) override {}
  void field(const char*, Choice) override {}
  void field(const char*, std::vector<int>&) override {}
  void field(const char*, std::vector<float>&) override {}
  void field(const char*, std::vector<std::string>&) override {}
  void field(const char*, std::vector<TemplateRef>&) override {}
  void field(const char*, std::vector<ObjectRef>&) override {}
  void field(const char*, Cells<int>) override {}
  void field(const char*, Cells<float>) override {}
  void field(const char*, Cells<std::string>) override {}
};

}  // namespace eng
