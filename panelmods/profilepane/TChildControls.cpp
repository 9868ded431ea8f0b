/*
 * Maps a handle to its control and tears the set down. Destroy takes every handle out of the table
 * before unsubclassing the row controls from pcYear on and then destroying each control that
 * exists.
 */
#include "TChildControls.h"
#include "ControlHook.h"

TProfileControl TChildControls::Find(HWND window) const
{
    int control = 0;
    while (control < pcControlCount && (!window || m_Handles[control] != window))
        ++control;
    return static_cast<TProfileControl>(control);
}

void TChildControls::Destroy()
{
    HWND handles[pcControlCount];
    for (int control = 0; control < pcControlCount; ++control) {
        handles[control] = m_Handles[control];
        m_Handles[control] = nullptr;
    }
    for (int control = pcYear; control < pcControlCount; ++control)
        if (handles[control])
            UnsubclassControl(handles[control]);
    for (HWND handle : handles)
        if (handle)
            DestroyWindow(handle);
}
