#pragma once
// Page bodies that hold in every language at the window's size.
class QWidget;

// The body of a page whose controls may need more room than the window gives it (the
// Chinese fonts are taller): a frameless scroll area fills the page and its content,
// returned here, takes the page's layout. The content keeps at least its layout's
// minimum size, so the controls are never squeezed below what they need; scroll bars
// appear only when the window is too small for it. Controls made with the page as
// parent move into the body when the layout takes them.
QWidget *ScrollBody(QWidget *page);
