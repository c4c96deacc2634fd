#include "edoc/U_InutilizacaoFaixa.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>

namespace zelta {

TF_InutilizacaoFaixa::TF_InutilizacaoFaixa(QWidget* owner)
    : TF_DetailGrid5(owner),
      Q_Inutilizacoes(DataBaseName(), QStringLiteral("Q_Inutilizacoes")),
      DS_Inutilizacoes(QStringLiteral("DS_Inutilizacoes"), &Q_Inutilizacoes) {
    B_Novo->hide();
    // Nothing else is saved here.
    B_Grava->setText(QStringLiteral("&Inutilizar"));
}

QFormLayout* TF_InutilizacaoFaixa::montaEntrada() {
    auto* entrada = new QGroupBox(this);
    ClientLayout()->addWidget(entrada);
    return new QFormLayout(entrada);
}

void TF_InutilizacaoFaixa::montaFaixa(QFormLayout* form, bool numerico,
                                      const std::function<void(QLineEdit*)>& prepara) {
    auto campo = [&](const char* nome, const QString& rotulo, int maximo, bool numero) {
        auto* e = new QLineEdit(form->parentWidget());
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(maximo);
        if (numerico && numero) e->setValidator(new QIntValidator(0, 999999999, e));
        if (prepara) prepara(e);
        form->addRow(rotulo, e);
        return e;
    };
    edtSerie = campo("edtSerie", QStringLiteral("Série"), 3, true);
    edtFaixaInicial = campo("edtFaixaInicial", QStringLiteral("Faixa Inicial"), 9, true);
    edtFaixaFinal = campo("edtFaixaFinal", QStringLiteral("Faixa Final"), 9, true);
    edtMotivo = campo("edtMotivo", QStringLiteral("Motivo"), 60, false);
    FirstTabField = edtSerie;
}

QList<TF_InutilizacaoFaixa::ColunaLista> TF_InutilizacaoFaixa::colunasFaixa(const char* campoMotivo,
                                                                             int larguraMotivo) {
    return {{"colSerie", "SERIE", QStringLiteral("Série"), 45},
            {"colFaixaInicial", "NUMERO_INICIAL", QStringLiteral("Faixa Inicial"), 80},
            {"colFaixaFinal", "NUMERO_FINAL", QStringLiteral("Faixa Final"), 80},
            {"colMotivo", campoMotivo, QStringLiteral("Motivo"), larguraMotivo},
            {"colData", "DATA_CRIACAO", QStringLiteral("Data"), 135},
            {"colProtocolo", "NUMERO_PROTOCOLO", QStringLiteral("Protocolo"), 120},
            {"colUsuario", "USUARIO_CRIACAO", QStringLiteral("Usuário"), 80}};
}

void TF_InutilizacaoFaixa::montaLista(const QList<ColunaLista>& colunas, const char* sql) {
    grdInutilizacoes = new ui::DataGrid(QStringLiteral("grdInutilizacoes"), this);
    grdInutilizacoes->setDataSource(&DS_Inutilizacoes);
    grdInutilizacoes->setReadOnly(true);
    for (const ColunaLista& c : colunas)
        grdInutilizacoes->addColumn(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo), c.titulo, c.largura);
    ClientLayout()->addWidget(grdInutilizacoes, 1);
    Q_Inutilizacoes.sql().setLines(QString::fromUtf8(sql).split(u'\n'));
}

void TF_InutilizacaoFaixa::B_GravaClick(QObject*) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    inutiliza();
}

void TF_InutilizacaoFaixa::Grava1Click(QObject* sender) { B_GravaClick(sender); }

bool TF_InutilizacaoFaixa::validaFaixa(std::initializer_list<RegraEntrada> doDocumento) {
    const QString inicial = edtFaixaInicial->text().trimmed();
    const QString final_ = edtFaixaFinal->text().trimmed();
    // Compared as numbers: as texts "9" would come after "10".
    bool okInicial = false, okFinal = false;
    const qlonglong nInicial = inicial.toLongLong(&okInicial);
    const qlonglong nFinal = final_.toLongLong(&okFinal);
    QList<RegraEntrada> regras{
        {inicial.isEmpty(), QStringLiteral("O Campo faixa inicial deve ser preenchido!"), ui::mtError},
        {final_.isEmpty(), QStringLiteral("O Campo faixa final deve ser preenchido!"), ui::mtError},
        {edtSerie->text().trimmed().isEmpty(), QStringLiteral("O Campo Série deve ser preenchido!"), ui::mtError},
    };
    regras.append(QList<RegraEntrada>(doDocumento));
    regras.append({
        // A range that is not made of numbers would reach the authority as typed.
        {!okInicial || !okFinal || nInicial < 1,
         QStringLiteral("As faixas inicial e final devem ser números maiores que zero!"), ui::mtError},
        {nFinal < nInicial, QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!"),
         ui::mtWarning},
        {edtMotivo->text().trimmed().size() < 15,
         QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"), ui::mtError},
    });
    for (const RegraEntrada& r : regras) {
        if (!r.falha) continue;
        ui::Dialogs::messageDlg(r.texto, r.tipo, ui::mbOK);
        return false;
    }
    return true;
}

void TF_InutilizacaoFaixa::limpaFaixa() {
    for (QLineEdit* e : {edtSerie, edtFaixaInicial, edtFaixaFinal, edtMotivo}) e->clear();
}

} // namespace zelta
