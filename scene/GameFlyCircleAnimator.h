#pragma once

#include <irrlicht.h>

//! Moves a node on a circle on the simulated clock: radius about a centre (in the parent's
//! coordinates), in the plane across the direction, `speed` radians per simulated second. The
//! angle is counted from the animation epoch, so the node stands at the same place for the same
//! date. The circle's orientation and sense are those of the engine's own fly-circle animator.
class GameFlyCircleAnimator : public irr::scene::ISceneNodeAnimator
{
public:
    GameFlyCircleAnimator(const irr::core::vector3df& centre, irr::f32 radius, irr::f32 speed,
                          const irr::core::vector3df& direction);

    void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs) override;
    irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node,
                                                irr::scene::ISceneManager* newManager) override;

    //! The engine's kind of animator this one stands in for.
    irr::scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override
    {
        return irr::scene::ESNAT_FLY_CIRCLE;
    }
    //! Writes "Center", "Radius", "Speed" and "Direction", as the engine's animator does.
    void serializeAttributes(irr::io::IAttributes* out,
                             irr::io::SAttributeReadWriteOptions* options) const override;

    //! Where the node stands at a moment of the simulated clock (UTC seconds since 1970).
    irr::core::vector3df positionAt(double unixSeconds) const;

private:
    irr::core::vector3df centre;
    irr::f32 radius;
    irr::f32 speed;
    irr::core::vector3df direction; //!< as given, for clones
    irr::core::vector3df across;    //!< unit vector of the circle at angle 0
    irr::core::vector3df along;     //!< unit vector a quarter turn on
};
