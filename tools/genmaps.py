#!/usr/bin/env python3
"""Writes the solar system's map files into data/maps/.

The maps are committed as text; run this script again after changing a figure here:
    python3 tools/genmaps.py data/maps

Units of the scene: one engine millisecond is one simulated second; orbit speeds are in
radians per engine millisecond, spins in degrees per 10 engine milliseconds.
"""
import math
import os
import sys

EARTH_RADIUS_KM = 6371.0
DAY = 86400.0
# Engine time 0 is 7 June 2007, 00:00; the mean longitudes below are for that moment,
# 2713.5 days after the J2000 epoch (1 January 2000, 12:00).
EPOCH_DAYS_AFTER_J2000 = 2713.5


def body_radius(radius_km):
    """Scene radius: enlarged for visibility, but in the true order of sizes."""
    return 4.0 * math.sqrt(radius_km / EARTH_RADIUS_KM)


def num(value):
    """A plain decimal (no exponent) with about nine significant digits."""
    if value == 0:
        return "0"
    digits = max(0, 8 - int(math.floor(math.log10(abs(value)))))
    text = "%.*f" % (digits, value)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def orbit_speed(period_days):
    """Fly-circle speed: radians per engine millisecond (one simulated second)."""
    return 2.0 * math.pi / (period_days * DAY)


def spin_rate(rotation_hours):
    """Rotation animator rate about Y in degrees per 10 engine ms.

    A positive Y rotation turns the node clockwise seen from +Y, so a prograde spin
    (counter-clockwise seen from the north, like the orbits) is negative. A negative
    rotation period marks a retrograde spin.
    """
    return -3600.0 / (rotation_hours * 3600.0)


class Planet:
    def __init__(self, name, distance, radius_km, period_days, rotation_hours, tilt,
                 longitude_j2000, pole_longitude, texture, mesh="sphere"):
        self.name = name
        self.distance = distance
        self.radius_km = radius_km
        self.period_days = period_days
        self.rotation_hours = rotation_hours
        self.tilt = tilt
        self.longitude_j2000 = longitude_j2000
        self.pole_longitude = pole_longitude
        self.texture = texture
        self.mesh = mesh

    def epoch_longitude(self):
        motion = 360.0 / self.period_days
        return (self.longitude_j2000 + motion * EPOCH_DAYS_AFTER_J2000) % 360.0


# distance: scene units (the distance table of the interface); radius in km; sidereal
# period in days; rotation period in hours (negative: retrograde, shown with the axis
# flipped, so the tilt is 180 degrees minus the obliquity); mean longitude at J2000 in
# degrees; the ecliptic longitude towards which the north pole leans (approximate). Mercury's
# and Pluto's axes are their poles of the IAU (J2000: Mercury RA 281.01, Dec +61.42; Pluto RA
# 132.99, Dec -6.16, the pole about which it turns counter-clockwise) turned into the ecliptic:
# tilt 90 minus the pole's ecliptic latitude, pole longitude its ecliptic longitude.
PLANETS = [
    Planet("Mercury", 150, 2439.7, 87.9691, 1407.6, 7.04, 252.2503, 318.24, "mercury"),
    Planet("Venus", 265, 6051.8, 224.701, -5832.5, 2.64, 181.9791, 0, "venus"),
    Planet("Earth", 400, 6371.0, 365.25636, 23.9345, 23.44, 100.4646, 90, "earth"),
    Planet("Mars", 600, 3389.5, 686.98, 24.6229, 25.19, 355.4533, 352, "mars"),
    # Ceres: mean longitude estimated from its opposition of November 2007.
    Planet("Ceres", 820, 469.7, 1681.63, 9.074, 4.0, None, 0, "ceres"),
    Planet("Jupiter", 1200, 69911.0, 4332.59, 9.925, 3.13, 34.3964, 248, "jupiter",
           "sphere_fine"),
    Planet("Saturn", 1800, 58232.0, 10759.22, 10.656, 26.73, 49.9549, 80, "saturn",
           "sphere_fine"),
    Planet("Uranus", 2400, 25362.0, 30688.5, -17.24, 82.23, 313.2322, 257, "uranus"),
    Planet("Neptune", 3000, 24622.0, 60182.0, 16.11, 28.32, 304.8800, 320, "neptune"),
    Planet("Pluto", 3700, 1188.3, 90560.0, 153.2928, 112.82, 238.9288, 137.35, "pluto"),
]
CERES_EPOCH_LONGITUDE = 13.0

# name, planet, distance from the planet (scene units), radius km, orbital period days
MOONS = [
    ("Moon", "Earth", 12, 1737.4, 27.321661, "moon"),
    ("Io", "Jupiter", 22, 1821.6, 1.769138, "io"),
    ("Europa", "Jupiter", 29, 1560.8, 3.551181, "europa"),
    ("Ganymede", "Jupiter", 38, 2634.1, 7.154553, "ganymede"),
    ("Callisto", "Jupiter", 52, 2410.3, 16.689018, "callisto"),
    ("Titan", "Saturn", 48, 2574.7, 15.945421, "titan"),
]

SUN_RADIUS_KM = 695700.0
SUN_ROTATION_DAYS = 25.38
SUN_TILT = 7.25
LIGHT_RADIUS = 2500


def header(comment):
    return '<?xml version="1.0"?>\n<!-- %s -->\n<map>\n' % comment


def pivot(name, parent=None, rotation_y=None, position=None, indent="    ", rotation=None):
    lines = [indent + '<mesh file="media_meshes/pivot.irrmesh">',
             indent + '    <object>',
             indent + '        <name value="%s"/>' % name]
    if parent:
        lines.append(indent + '        <parent value="%s"/>' % parent)
    if position:
        lines.append(indent + '        <position x="%s" y="%s" z="%s"/>' % tuple(map(num, position)))
    if rotation_y is not None:
        rotation = (0, rotation_y, 0)
    if rotation is not None:
        lines.append(indent + '        <rotation x="%s" y="%s" z="%s"/>' % tuple(map(num, rotation)))
    lines.append(indent + '    </object>')
    return lines


def fly_circle(radius, period_days, indent="    "):
    # Direction -Y: the engine's fly-circle then runs counter-clockwise seen from +Y.
    return [indent + '<flycircleanimator>',
            indent + '    <center x="0" y="0" z="0"/>',
            indent + '    <direction x="0" y="-1" z="0"/>',
            indent + '    <radius value="%s"/>' % num(radius),
            indent + '    <speed value="%s"/>' % num(orbit_speed(period_days)),
            indent + '</flycircleanimator>']


def spin(rotation_hours, indent="    "):
    return [indent + '<rotationanimator>',
            indent + '    <rotation x="0" y="%s" z="0"/>' % num(spin_rate(rotation_hours)),
            indent + '</rotationanimator>']


def body(name, parent, mesh, radius, tilt, texture, rotation_hours, indent="    "):
    lines = [indent + '<mesh file="media_meshes/%s.irrmesh">' % mesh,
             indent + '    <object>',
             indent + '        <name value="%s"/>' % name,
             indent + '        <parent value="%s"/>' % parent,
             indent + '        <rotation x="0" y="0" z="%s"/>' % num(tilt),
             indent + '        <scale x="%s" y="%s" z="%s"/>' % ((num(radius),) * 3),
             indent + '    </object>',
             indent + '    <material>',
             indent + '        <texture file="media_textures/%s.jpg" layer="0"/>' % texture,
             # Scaled spheres need their normals renormalised for the lighting.
             indent + '        <flag name="EMF_NORMALIZE_NORMALS" value="ON"/>',
             indent + '    </material>']
    if rotation_hours is not None:
        lines += spin(rotation_hours, indent + "    ")
    lines.append(indent + '</mesh>')
    return lines


def scene_position(longitude, distance):
    """Scene position of an ecliptic longitude in the plane: longitude 0 along -X, 90 along -Z."""
    angle = math.radians(longitude)
    return (round(-distance * math.cos(angle), 3), 0, round(-distance * math.sin(angle), 3))


def saturn_rings():
    return ['    <mesh file="media_meshes/rings.irrmesh">',
            '        <object>',
            '            <name value="Saturn_Rings"/>',
            '            <parent value="Saturn"/>',
            '        </object>',
            '        <material>',
            '            <texture file="media_textures/saturn_rings.png" layer="0"/>',
            '            <type value="EMT_TRANSPARENT_ALPHA_CHANNEL"/>',
            '            <flag name="EMF_LIGHTING" value="OFF"/>',
            '            <flag name="EMF_BACK_FACE_CULLING" value="OFF"/>',
            '        </material>',
            '    </mesh>']


def map_comment(p, radius):
    return ("%s: orbit radius %s, radius %s, year %s days, day %s hours%s."
            % (p.name, p.distance, num(round(radius, 2)), p.period_days,
               abs(p.rotation_hours), " (retrograde)" if p.rotation_hours < 0 else ""))


def circling_planet_map(p):
    """A body that moves on a circle at its mean motion (Ceres, which the ephemeris lacks)."""
    longitude = CERES_EPOCH_LONGITUDE if p.longitude_j2000 is None else p.epoch_longitude()
    radius = body_radius(p.radius_km)
    out = [header(map_comment(p, radius)).rstrip("\n")]
    out.append("    <!-- The phase pivot turns the orbit so that the body stands at its mean")
    out.append("         longitude when the clock starts; the orbit pivot carries the circle;")
    out.append("         its own turn points the tilted axis at the real pole. -->")
    out += pivot(p.name + "_Phase", rotation_y=-longitude)
    out.append("    </mesh>")
    out += pivot(p.name + "_Orbit", parent=p.name + "_Phase",
                 rotation_y=longitude - p.pole_longitude)
    out += fly_circle(p.distance, p.period_days, "        ")
    out.append("    </mesh>")
    out += body(p.name, p.name + "_Orbit", p.mesh, radius, p.tilt, p.texture, p.rotation_hours)
    out.append("</map>\n")
    return "\n".join(out)


def follow(body_name, distance, indent="    "):
    return [indent + '<follow body="%s" distance="%s"/>' % (body_name, num(distance))]


def moon_map_lines(p, name, distance, radius_km, period, texture):
    # A followed moon turns to show its planet always the same face; it needs no spin.
    parent = p.name + ("_Orbit" if name == "Moon" else "_Equator")
    where = ("where the ephemeris puts it" if name == "Moon"
             else "on a circle in %s's equator plane" % p.name)
    out = ["    <!-- %s: %s from %s, radius %s, %s days round %s, always the same face"
           " towards it. -->" % (name, distance, p.name, num(round(body_radius(radius_km), 2)),
                                 period, where)]
    lines = body(name, parent, "sphere", body_radius(radius_km), 0, texture, None)
    return out + lines[:-1] + follow(name, distance, "        ") + lines[-1:]


def planet_map(p):
    if p.name == "Ceres":
        return circling_planet_map(p)
    radius = body_radius(p.radius_km)
    moons = [m for m in MOONS if m[1] == p.name]
    out = [header(map_comment(p, radius)).rstrip("\n")]
    out.append("    <!-- The orbit pivot stands where the ephemeris puts %s for the clock's" % p.name)
    out.append("         date, at its orbit radius; it carries the body and the moons. The axis")
    out.append("         pivot points the tilted axis at the real pole. -->")
    out += pivot(p.name + "_Orbit", position=scene_position(p.longitude_j2000, p.distance))
    out += follow(p.name, p.distance, "        ")
    out.append("    </mesh>")
    out += pivot(p.name + "_Axis", parent=p.name + "_Orbit", rotation_y=-p.pole_longitude)
    out.append("    </mesh>")
    # Earth turns with the real time of day, so that its day side is where it is now.
    spin_hours = None if p.name == "Earth" else p.rotation_hours
    lines = body(p.name, p.name + "_Axis", p.mesh, radius, p.tilt, p.texture, spin_hours)
    if p.name == "Earth":
        lines = lines[:-1] + ['        <follow turn="Earth"/>'] + lines[-1:]
    out += lines
    if p.name == "Saturn":
        out += saturn_rings()
    if any(m[0] != "Moon" for m in moons):
        out.append("    <!-- The equator pivot holds the moons' circles in the equator plane,")
        out.append("         their longitudes counted from the equinox's side. -->")
        out += pivot(p.name + "_Equator", parent=p.name + "_Axis",
                     rotation=(0, p.pole_longitude, p.tilt))
        out.append("    </mesh>")
    for name, _, distance, radius_km, period, texture in moons:
        out += moon_map_lines(p, name, distance, radius_km, period, texture)
    out.append("</map>\n")
    return "\n".join(out)


def sun_map():
    radius = body_radius(SUN_RADIUS_KM)
    lines = [
        '<?xml version="1.0"?>',
        '<!-- The Sun: its light, its glowing body and its corona.',
        '',
        '     Scale of the scene. Distances from the Sun: 400 units are one astronomical',
        '     unit for Earth; the other orbits keep their order but are drawn closer',
        '     together (Mercury 150, Venus 265, Mars 600, Ceres 820, Jupiter 1200, Saturn',
        '     1800, Uranus 2400, Neptune 3000, Pluto 3700, the Kuiper belt around 7000).',
        '     Sizes: a body of radius R km is drawn with radius 4 x sqrt(R / 6371), so Earth',
        '     has radius 4 and the Sun %s: enlarged, the larger the smaller the body, but' % num(round(radius, 1)),
        '     always in the true order of sizes. Moons circle their planets at distances',
        '     chosen to clear the enlarged planets.',
        '     Time: one engine millisecond is one simulated second; orbits and spins use the',
        '     real sidereal periods. -->',
        '<map>',
        '    <!-- The light reaches every planet: its strength falls as radius / distance. -->',
        '    <light>',
        '        <object>',
        '            <name value="Sun"/>',
        '            <position x="0" y="0" z="0"/>',
        '        </object>',
        '        <type value="ELT_POINT"/>',
        '        <radius value="%d"/>' % LIGHT_RADIUS,
        '        <ambientcolor r="0" g="0" b="0"/>',
        '        <diffusecolor r="1" g="0.97" b="0.9"/>',
        '        <specularcolor r="0" g="0" b="0"/>',
        '    </light>',
        '    <!-- A faint light without direction keeps the night sides dark but not black. -->',
        '    <light>',
        '        <object>',
        '            <name value="Sun_Ambient"/>',
        '            <position x="0" y="0" z="0"/>',
        '        </object>',
        '        <type value="ELT_DIRECTIONAL"/>',
        '        <ambientcolor r="0.09" g="0.09" b="0.11"/>',
        '        <diffusecolor r="0" g="0" b="0"/>',
        '        <specularcolor r="0" g="0" b="0"/>',
        '    </light>',
        '    <billboard>',
        '        <object>',
        '            <name value="Sun_Corona"/>',
        '        </object>',
        '        <size width="%s" height="%s"/>' % (num(round(radius * 4.5, 1)), num(round(radius * 4.5, 1))),
        '        <material>',
        '            <texture file="media_pointcloud/corona.png" layer="0"/>',
        '            <type value="EMT_TRANSPARENT_ADD_COLOR"/>',
        '            <flag name="EMF_LIGHTING" value="OFF"/>',
        '            <flag name="EMF_ZWRITE_ENABLE" value="OFF"/>',
        '        </material>',
        '    </billboard>',
        '    <!-- The visible body is not lit by the light inside it: it glows. -->',
        '    <mesh file="media_meshes/sphere_fine.irrmesh">',
        '        <object>',
        '            <name value="Sun_Volume"/>',
        '            <rotation x="0" y="0" z="%s"/>' % num(SUN_TILT),
        '            <scale x="%s" y="%s" z="%s"/>' % ((num(round(radius, 3)),) * 3),
        '        </object>',
        '        <material>',
        '            <texture file="media_textures/sun.jpg" layer="0"/>',
        '            <flag name="EMF_LIGHTING" value="OFF"/>',
        '        </material>',
    ]
    lines += spin(SUN_ROTATION_DAYS * 24, "        ")
    lines += ['    </mesh>', '</map>', '']
    return "\n".join(lines)


def cloud(name, radius, height, bright, count, scale=1.0, rotation=None, spin_days=None,
          volumes=None, billboards=None, position=None, extra=()):
    lines = ['    <pointcloud>', '        <object>', '            <name value="%s"/>' % name]
    if position:
        lines.append('            <position x="%s" y="%s" z="%s"/>' % tuple(map(num, position)))
    if rotation:
        lines.append('            <rotation x="%s" y="%s" z="%s"/>' % tuple(map(num, rotation)))
    if scale != 1.0:
        lines.append('            <scale x="%s" y="%s" z="%s"/>' % ((num(scale),) * 3))
    lines += ['        </object>',
              '        <material>',
              '            <flag name="EMF_LIGHTING" value="OFF"/>',
              '            <flag name="EMF_NORMALIZE_NORMALS" value="ON"/>',
              '        </material>']
    if spin_days:
        lines += spin(spin_days * 24, "        ")
    lines += ['        <radiusrange from="%s" to="%s"/>' % tuple(map(num, radius)),
              '        <heightrange from="%s" to="%s"/>' % tuple(map(num, height)),
              '        <brightrange from="%s" to="%s"/>' % tuple(map(num, bright)),
              '        <points count="%d"/>' % count]
    if volumes:
        lines.append('        <volumes everypointat="%d" textures="%s" texturescount="%d"/>' % volumes)
    if billboards:
        lines.append('        <billboards everypointat="%d" textures="%s" texturescount="%d"/>'
                     % billboards)
    lines.append('    </pointcloud>')
    lines += list(extra)
    return lines


def belt_map(title, comment, cloud_lines, anchor, members=()):
    out = ['<?xml version="1.0"?>', '<!-- %s -->' % comment, '<map>']
    for member in members:
        text = planet_map(member)
        body_lines = text.split("\n")
        out.append("    <!-- " + body_lines[1].strip()[5:-4] + " -->")
        out += body_lines[3:body_lines.index("</map>")]
    out += cloud_lines
    out.append('    <!-- The label of the belt hangs on a point inside it. -->')
    out += pivot(anchor[0], parent=anchor[1], position=anchor[2])
    out.append('    </mesh>')
    out += ['</map>', '']
    return "\n".join(out)


# Each belt is drawn at a quarter of its size, so that its small bodies come out smaller than
# Ceres; its ranges are therefore four times the scene figures.
#
# A click picks the nearest bounding box along the ray, and a cloud's box spans its whole
# ring and height range. A box holding the plane of the orbits would come before every planet
# beyond it, so the asteroid belt is two clouds, one above and one below a narrow lane
# (|y| < 8) along that plane: from the plane, any planet is picked through the belt. The
# Kuiper belt's box holds every planet, and a box only counts where the ray leaves it.


def asteroid_map():
    # Radius 700 to 1000, height -100 to 100 but for the lane (about 7 degrees seen from the
    # Sun); the belt turns once in about 4.6 years, like its middle.
    lines = []
    for name, height in (("Asteroid Belt Cloud", (32, 400)), ("Asteroid Belt Cloud", (-400, -32))):
        lines += cloud(name, (2800, 4000), height, (0.2, 0.7), 3000, 0.25,
                       spin_days=4.6 * 365.25,
                       volumes=(60, "media_pointcloud/rock%d.jpg", 4))
    ceres = [p for p in PLANETS if p.name == "Ceres"]
    return belt_map("Asteroid Belt",
                    "The asteroid belt between Mars and Jupiter: radius 700 to 1000, with the "
                    "dwarf planet Ceres.",
                    lines, ("Asteroid Belt", "Asteroid Belt Cloud", (0, -32, -3400)), ceres)


def kuiper_map():
    # Radius 6300 to 7700, height -700 to 700.
    lines = cloud("Kuiper Belt Cloud", (25200, 30800), (-2800, 2800), (0.15, 0.55), 6000, 0.25,
                  spin_days=300 * 365.25,
                  volumes=(100, "media_pointcloud/ice%d.jpg", 3))
    return belt_map("Kuiper Belt",
                    "The Kuiper belt beyond Neptune: radius 6300 to 7700.",
                    lines, ("Kuiper Belt", "Kuiper Belt Cloud", (0, 0, -28000)))


def stars_map():
    out = ['<?xml version="1.0"?>',
           '<!-- The distant sky: the Milky Way panorama on the sky box and the catalogue',
           '     stars to magnitude 6.5 in their J2000 directions, drawn 6000 units around',
           '     the camera. -->',
           '<map>',
           '    <skybox>',
           '        <top texture="media_sky/sky_top.jpg"/>',
           '        <bottom texture="media_sky/sky_bottom.jpg"/>',
           '        <left texture="media_sky/sky_left.jpg"/>',
           '        <right texture="media_sky/sky_right.jpg"/>',
           '        <front texture="media_sky/sky_front.jpg"/>',
           '        <back texture="media_sky/sky_back.jpg"/>',
           '    </skybox>',
           '    <pointcloud>',
           '        <object>',
           '            <name value="Stars"/>',
           '        </object>',
           '        <material>',
           '            <flag name="EMF_LIGHTING" value="OFF"/>',
           '        </material>',
           '        <catalogue file="sky/stars.dat" distance="6000"/>',
           '    </pointcloud>',
           '</map>', '']
    return "\n".join(out)


def galaxy_map():
    out = ['<?xml version="1.0"?>',
           '<!-- The Milky Way seen from outside, far from the solar system where the galaxy',
           '     camera looks (around 100000, 100000, 100000). Drawn at twice the size of its',
           '     ranges: a faint disc of radius 100, a bulge, and two spiral arms made of star',
           '     clouds along a logarithmic spiral, with glowing nebulae. -->',
           '<map>',
           '    <mapshift x="100000" y="100000" z="100000"/>',
           '    <billboard>',
           '        <object>',
           '            <name value="Galaxy Core"/>',
           '        </object>',
           '        <size width="60" height="60"/>',
           '        <material>',
           '            <texture file="media_pointcloud/glow0.png" layer="0"/>',
           '            <type value="EMT_TRANSPARENT_ADD_COLOR"/>',
           '            <flag name="EMF_LIGHTING" value="OFF"/>',
           '            <flag name="EMF_ZWRITE_ENABLE" value="OFF"/>',
           '        </material>',
           '    </billboard>']
    out += cloud("Milky Way", (3, 52), (-2, 2), (0.25, 0.8), 5001, 2.0,
                 billboards=(60, "media_pointcloud/glow%d.png", 4))
    out += cloud("Milky Way Bulge", (0, 10), (-4, 4), (0.6, 1.0), 3000, 2.0,
                 billboards=(60, "media_pointcloud/glow%d.png", 2))
    # The arms: overlapping clouds along r = 9 e^(0.3 a), for two arms half a turn apart.
    # Drawn at half size, so that their whole-unit radius steps do not show.
    for arm in range(2):
        for i in range(30):
            a = 0.2 * i
            r = 9 * math.exp(0.3 * a)
            angle = a + math.pi * arm
            size = 2 + 0.12 * r
            position = (round(2 * r * math.cos(angle), 2), 0, round(2 * r * math.sin(angle), 2))
            out += cloud("Milky Way Arm", (0, 4 * size), (-4, 4), (0.4, 1.0), 120, 0.5,
                         position=position, billboards=(40, "media_pointcloud/glow%d.png", 4))
    out += ['</map>', '']
    return "\n".join(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "data", "maps")
    files = {"sun.xml": sun_map(), "asteroid_belt.xml": asteroid_map(),
             "kuiper_belt.xml": kuiper_map(), "stars.xml": stars_map(),
             "galaxy.xml": galaxy_map()}
    for p in PLANETS:
        if p.name == "Ceres":
            continue
        files[p.name.lower() + ".xml"] = planet_map(p)
    os.makedirs(folder, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
