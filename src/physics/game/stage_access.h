#pragma once

// The parts of the frame's stage that objects and cameras use. Each is null while there is no frame or no such part.

class PostEffect;
class Scene;
class wqEffect;

Scene* FindStageScene();
wqEffect* FindStageEffects();
PostEffect* FindPostEffect();
