#include "ui2d/screens/quality_form.h"

#include "core/app/kr_frame.h"
#include "renderer/core/renderer_state.h"

bool QualityForm::IsAvailable(QualityLevel level) {
    const KrFrame* frame = GetKrFrame();
    switch (level) {
        case QualityLevel::Highest: return frame && frame->postProcess.Supported().hdr;
        case QualityLevel::High: return agState().limits.maxShaderLevel == kShaderLevelFull;
        case QualityLevel::Middle: return frame && frame->postProcess.Supported().effects;
        default: return true;
    }
}

const char* QualityForm::Recommendation(QualityLevel level) {
    switch (level) {
        case QualityLevel::Highest: return "推奨スペック\n\nVRAM256MB以上\nGeForce7以上";
        case QualityLevel::High: return "推奨スペック\n\nVRAM128MB以上\nGeForce6、RadeonX以上";
        case QualityLevel::Middle: return "推奨スペック\n\nVRAM64MB以上";
        default: return "推奨スペック\n\nVRAM32MB以上";
    }
}

void QualityForm::Apply() const {
    KrFrame* frame = GetKrFrame();
    if (!frame || selection == gpPelInterface->GetQuality()) return;

    gpPelInterface->SetQuality(selection);
    frame->Pause(true);
    frame->RebuildDevice();
    frame->Pause(false);
}
