#include "OknoWizualizacji.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <algorithm>
#include <QPushButton>
#include <QVBoxLayout>

#include "DrukPulpitu.h"
#include "SilnikDrukuPulpitu.h"
#include "platform/rdzen/Zdarzenie.h"

OknoWizualizacji::OknoWizualizacji(QWidget* rodzic, const std::filesystem::path& pdf, const QString& tytul)
    : QDialog(rodzic), pdf_(pdf), widok_(SilnikPulpitu().widok(pdf, this, stron_)) {
  setWindowTitle(tytul);
  drukuj_ = new QPushButton(QStringLiteral("Drukuj…"), this);
  auto* zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
  // The printing the printouts have: the print dialog, then the pages as images.
  connect(drukuj_, &QPushButton::clicked, this, Chronione("przycisk Drukuj", [this] { DrukPulpitu(this).drukarka(pdf_); }));
  connect(zamknij, &QPushButton::clicked, this, &QDialog::accept);
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  przyciski->addWidget(drukuj_);
  przyciski->addWidget(zamknij);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(widok_, 1);
  uklad->addLayout(przyciski);
  // A page's width, and as tall as the screen lets it be with its buttons
  // and title bar on it; over the window it was opened from.
  const QRect ekran = (rodzic ? rodzic->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  resize(760, std::min(900, ekran.height() - 70));
  QPoint gdzie = rodzic ? rodzic->frameGeometry().center() - QPoint(width() / 2, height() / 2) : ekran.topLeft();
  gdzie.setX(std::clamp(gdzie.x(), ekran.left(), std::max(ekran.left(), ekran.right() + 1 - width())));
  gdzie.setY(std::clamp(gdzie.y(), ekran.top(), std::max(ekran.top(), ekran.bottom() + 1 - height() - 30)));
  move(gdzie);
}

