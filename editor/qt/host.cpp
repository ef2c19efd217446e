// The Qt host layer of the editor.
