/*
 * Flips the open state first, so the prompt then offers the opposite action.
 */
#include "sandbox/crate.h"

namespace sandbox {

void Crate::OnInteract() {
    mIsOpen = !mIsOpen;
    InteractText = std::string("Press F to ") + (mIsOpen ? "close" : "open");
    if (auto* a = GetComponent<engine::Animator>()) a->SetBool("open", mIsOpen);
}

}  // namespace sandbox
