#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget_event.h"

namespace Trevik {

// The walking stick of the first-person overlay. A press brings the base under
// the finger (unless fixed) and shows it; the knob follows the finger within
// the base's half-size and the output (each axis in base half-sizes, at most
// length 1) goes out through OnJoystickDragged. After the release the base
// fades out where it was and then returns to rest. While held it also plays
// footsteps every speedSteps seconds. It follows the finger that pressed it
// until that finger lifts; other fingers on it are ignored.
class Joystick : public kz::Behaviour {
public:
    kz::WidgetEvent<kz::Vector2> OnJoystickDragged;
    kz::Ref<kz::Image> joystick;  // the base
    kz::Ref<kz::Image> handle;    // the knob
    float timeToFadeIn = 0.5f;    // seconds of the fade after release
    bool fixedJoystick = false;   // the base stays where the scene put it
    bool fadingJoystick = true;   // hidden at rest, faded out after release
    float stepTimer = 0.0f;       // seconds gathered towards the next footstep
    bool movingl = false;         // footsteps running
    float speedSteps = 0.5f;      // seconds between footsteps
    kz::Ref<kz::AudioSource> audioSource;
    std::vector<kz::AudioClip> stepsAudio;
    kz::Vector2 InputV;  // the last output
    kz::Color mainColor = kz::Color::white();
    kz::Vector2 StartJostick;        // the base's resting local position
    float currentColorAlpha = 0.0f;  // the fade's smoothing velocity
    kz::Ref<kz::RectTransform> background;
    bool doFade = false;

    void awake() override;
    void update() override;
    void onDisable() override;
    void onPointerDown(kz::PointerEvent& event) override;
    void onDrag(kz::PointerEvent& event) override;
    void onPointerUp(kz::PointerEvent& event) override;

    virtual void FadingJoystick();
    virtual void ChangeJoystickAlpha(float alpha);
    virtual void OnPointerUp();
    virtual void OnPointerDown(kz::Vector2 screenPoint);
    virtual void OnDrag(kz::Vector2 screenPoint);

private:
    static constexpr int kNoPointer = -1000;
    void recordRestIfResized();
    void StepSound();

    int pointerId_ = kNoPointer;
    kz::Vector2 baseSize_{-1.0f, -1.0f};
};
KZ_FIELDS(Joystick, OnJoystickDragged, joystick, handle, timeToFadeIn, fixedJoystick, fadingJoystick,
          stepTimer, movingl, speedSteps, audioSource, stepsAudio, InputV, mainColor, StartJostick,
          currentColorAlpha, background, doFade)

}  // namespace Trevik
