#pragma once
#include "frame/U_ZELTA.h"

#include <QColor>
#include <QString>
#include <QStyledItemDelegate>
#include <utility>

class QComboBox;

// Emission modes of the fiscal documents: the form a document is issued in
// (normal, or one of the contingency forms used while the tax authority's
// service is down), the mode list of the manager window and what the
// company's parameters allow of it.
namespace zelta {

// The emission form of a document, as the NF-e code (tpEmis) and the name
// the manager window and the manager service use for it.
struct TFormaEmissao {
    int codigo = 1;
    QString descricao = QStringLiteral("Normal");
    QString MotivoContingencia;
};

// The emission form of the NF-e mode list's choice: item 1 is FS-DA; the
// third item is named after the company's virtual contingency service.
TFormaEmissao formaEmissaoDoModo(int indice, const QString& texto);

// The mode name the manager service takes for an emission description
// ("FS-DA" -> "FSDA", "SVC-AN" -> "SVCAN", "SVC-RS" -> "SVCRS").
QString nomeModoManager(const QString& descricao);

// The list item a mode the service reports selects: Normal 0, FS-DA 1, the
// virtual contingency services 2, EPEC 3; -1 for any other name.
int indiceDoModo(const QString& modo);

// The virtual contingency service that stands in for the tax authority of a state.
QString servicoContingenciaVirtual(const QString& uf);

// Records on a note its emission form and the reason of the contingency;
// committed at once. Errors are raised behind "Problemas ao setar a forma de
// Emissão para Contingência! ".
void setarFormaEmissao(double idNota, int formaEmissao, const QString& justificativa,
                       const QString& databaseName = DataBaseName());

// Whether the company may issue in FS-DA (ZELTA_VEN.PARAMETROS; allowed when unset).
bool permiteContingenciaFSDA(int empresa, const QString& databaseName = DataBaseName());

// Marks (or clears the mark of) a mode the company may not choose: the item
// says " (Desabilitado)" and the list's change handler refuses it. A list
// showing that item forgets its remembered choice (-1).
void desabilitarItemModo(QComboBox* lista, int indice, bool aplicar);
bool itemModoDesabilitado(const QComboBox* lista, int indice);
// The last choice of the list its change handler accepted.
int indiceModoLembrado(const QComboBox* lista);
void lembrarIndiceModo(QComboBox* lista, int indice);

// The mode list drawn by hand when FS-DA is not allowed: that item grey
// (on white when highlighted, so it never looks chosen), the others black,
// white on the highlight.
class TModoItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TModoItemDelegate(int indiceDesabilitado, QObject* parent);

    // Text and background colours of an item; an invalid background keeps the style's.
    std::pair<QColor, QColor> cores(int linha, bool destacado) const;
    int indiceDesabilitado() const { return indiceDesabilitado_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int indiceDesabilitado_;
};

} // namespace zelta
