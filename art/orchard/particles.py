"""Particle definitions (XML property lists) and their small textures."""
from .paint import Canvas, star_points
from . import plist, widgets

STAR_COLOURS = ((236, 56, 48), (255, 206, 40), (70, 120, 240), (80, 190, 60), (170, 80, 210))


def star_texture(col):
    c = Canvas(32, 32)
    c.polygon(star_points(16, 17, 15, 6.5), col)
    c.polygon(star_points(16, 17, 8, 3.5), (255, 255, 255, 170))
    return c.image()


def dot_texture():
    c = Canvas(32, 32)
    for r, a in ((15, 40), (11, 90), (7, 170), (4, 255)):
        c.circle(16, 16, r, (255, 255, 255, a))
    return c.image()


def system(**over):
    """Defaults of a short, finite burst; keys as the engine's particle loader reads them.

    The emitter runs at maxParticles / particleLifespan per second, so a burst
    emits about maxParticles x duration / particleLifespan particles (10 stars
    here). Bursts start every 0.05 s into one batch of 500: 24 x (0.2 + 0.6) / 0.05
    = 384 even if every burst filled up.
    """
    d = {
        "maxParticles": 24, "duration": 0.2, "emitterType": 0,
        "angle": 90.0, "angleVariance": 180.0, "speed": 160.0, "speedVariance": 60.0,
        "gravityx": 0.0, "gravityy": -300.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "particleLifespan": 0.5, "particleLifespanVariance": 0.1,
        "startParticleSize": 30.0, "startParticleSizeVariance": 8.0,
        "finishParticleSize": 8.0, "finishParticleSizeVariance": 4.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 6.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0,
        "rotationEnd": 0.0, "rotationEndVariance": 360.0,
        "blendFuncSource": 1, "blendFuncDestination": 771,
    }
    d.update(over)
    return dict(sorted(d.items()))


def write(out):
    for k, col in enumerate(STAR_COLOURS, 1):
        name = "popstars%02d" % k
        out.png("particle/%s.png" % name, star_texture(col))
        out.text("particle/%s.plist" % name, plist.dumps(system(textureFileName=name + ".png")))
    out.png("particle/popup1.png", widgets.sparkle(32))
    out.text("particle/popup1.plist", plist.dumps(system(
        textureFileName="popup1.png", maxParticles=40, duration=0.4, speed=260.0, speedVariance=90.0,
        gravityy=-120.0, particleLifespan=0.8, particleLifespanVariance=0.2, startParticleSize=34.0,
        finishParticleSize=10.0, startColorBlue=0.7, startColorVarianceGreen=0.2, finishColorGreen=0.9,
        finishColorBlue=0.4, sourcePositionVariancex=40.0, sourcePositionVariancey=20.0,
        blendFuncSource=770, blendFuncDestination=1)))
    out.png("particle/popup2.png", dot_texture())
    out.text("particle/popup2.plist", plist.dumps(system(
        textureFileName="popup2.png", maxParticles=30, duration=0.5, speed=120.0, speedVariance=60.0,
        gravityy=40.0, particleLifespan=0.9, particleLifespanVariance=0.3, startParticleSize=22.0,
        startParticleSizeVariance=10.0, finishParticleSize=4.0, startColorRed=1.0, startColorGreen=0.95,
        startColorBlue=0.6, startColorVarianceRed=0.1, startColorVarianceGreen=0.3, startColorVarianceBlue=0.4,
        sourcePositionVariancex=80.0, sourcePositionVariancey=30.0, blendFuncSource=770,
        blendFuncDestination=1)))
