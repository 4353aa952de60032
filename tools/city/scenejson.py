"""A small JSON writer for scene files: objects one key per line, short lists and small
objects on one line, numbers without trailing zeros. Deterministic, so a regenerated scene
diffs cleanly against the committed one."""
import json

LINE = 110  # widest line kept on one line


def number(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    rounded = round(value, 3)
    if rounded == int(rounded):
        return str(int(rounded))
    return repr(rounded)


def inline(value):
    """The value on one line, or None when it holds a list of objects or a nested object list."""
    if value is None:
        return "null"
    if isinstance(value, (bool, int, float)):
        return number(value)
    if isinstance(value, str):
        return json.dumps(value)
    if isinstance(value, list):
        parts = [inline(v) for v in value]
        if any(p is None for p in parts):
            return None
        return "[" + ", ".join(parts) + "]"
    if isinstance(value, dict):
        if "children" in value or "components" in value:
            return None
        parts = []
        for key, v in value.items():
            p = inline(v)
            if p is None:
                return None
            parts.append(json.dumps(key) + ": " + p)
        return "{" + ", ".join(parts) + "}"
    raise TypeError(f"cannot write {type(value).__name__}")


def write(value, indent=0):
    pad = "  " * indent
    one = inline(value)
    if one is not None and len(pad) + len(one) <= LINE:
        return one
    if isinstance(value, list):
        items = [pad + "  " + write(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, dict):
        items = [pad + "  " + json.dumps(k) + ": " + write(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return one


def dumps(value):
    return write(value) + "\n"
