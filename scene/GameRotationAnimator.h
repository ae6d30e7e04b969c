#pragma once

#include <irrlicht.h>

//! Spins a node on the simulated clock: `rotation` in degrees per ten simulated seconds, added
//! to the node's rotation in proportion to the time since its previous frame. Several of them on
//! one node add up. The first frame turns the node by the time since the animation epoch, so
//! the spin's phase follows the date; a step back in time (the clock set to now) turns back.
class GameRotationAnimator : public irr::scene::ISceneNodeAnimator
{
public:
    explicit GameRotationAnimator(const irr::core::vector3df& rotation);

    void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs) override;
    irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node,
                                                irr::scene::ISceneManager* newManager) override;

    //! The engine's kind of animator this one stands in for.
    irr::scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override
    {
        return irr::scene::ESNAT_ROTATION;
    }
    //! Writes "Rotation", as the engine's rotation animator does.
    void serializeAttributes(irr::io::IAttributes* out,
                             irr::io::SAttributeReadWriteOptions* options) const override;

    const irr::core::vector3df& getRotation() const { return rotation; }

private:
    irr::core::vector3df rotation;
    bool started = false;
    double lastSeconds = 0.0; //!< simulated seconds at the previous frame
};
