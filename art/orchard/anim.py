"""Reusable keyframe patterns."""
from .armature import EASE_IN_OUT, EASE_OUT


def pop_in(m, bone, f0, f1, s0=0.3, over=1.12, alpha=True, base=1.0):
    """Grows from s0 past `over` and settles at `base` (x base) between frames f0 and f1."""
    mid = max(f0 + 1, f1 - max(2, (f1 - f0) // 3))
    m.key(bone, f0, sx=s0 * base, sy=s0 * base, ease=EASE_OUT, **({"alpha": 0} if alpha else {}))
    m.key(bone, mid, sx=over * base, sy=over * base, ease=EASE_IN_OUT, alpha=255)
    m.key(bone, f1, sx=base, sy=base, alpha=255)


def fade(m, bone, f0, f1, a0, a1, ease=EASE_IN_OUT):
    if f0 > 0 and not m.tracks.get(bone):
        m.key(bone, 0, alpha=a0, tween=0)
    m.key(bone, f0, alpha=a0, ease=ease)
    m.key(bone, f1, alpha=a1)


def hide(m, bone):
    m.hold(bone, display=-1)


def show(m, bone, alpha=255):
    m.hold(bone, display=0, alpha=alpha)


def bob(m, bone, x, y, dy, frames, phase=0):
    """Up and down once over the movement (for idle chains)."""
    m.key(bone, 0, y=y + dy * phase, x=x, ease=EASE_IN_OUT)
    m.key(bone, frames // 2, y=y + dy, x=x, ease=EASE_IN_OUT)
    m.key(bone, frames - 1, y=y, x=x)
