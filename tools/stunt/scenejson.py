"""JSON for scene files that people still read: a value stays on one line when it fits; else its
members are packed onto lines as wide as the page, and only a member too wide on its own is
opened up in turn."""

import json

WIDTH = 150


def dumps(value, indent=0):
    flat = json.dumps(value)
    if indent + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        members = [(json.dumps(k) + ": ", v) for k, v in value.items()]
        opener, closer = "{", "}"
    else:
        members = [("", v) for v in value]
        opener, closer = "[", "]"
    lines, line = [], ""
    for prefix, v in members:
        one = prefix + json.dumps(v)
        if len(pad) + len(one) > WIDTH:
            if line:
                lines.append(line)
                line = ""
            lines.append(prefix + dumps(v, indent + 2).lstrip())
            continue
        if line and len(pad) + len(line) + 2 + len(one) > WIDTH:
            lines.append(line)
            line = one
        else:
            line = line + ", " + one if line else one
    if line:
        lines.append(line)
    return opener + "\n" + ",\n".join(pad + item for item in lines) + "\n" + " " * indent + closer
