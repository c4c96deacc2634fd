/*
 * Lets the user settle on one outgoing invoice as the advance invoice of a load. The dated search
 * and the typed number both end in LocalizaNota, which runs the same qualifying query with one
 * more condition and then sets the key, the shown number and the label together. That shared state
 * lets the field's exit tell an unchanged number from a new one. Confirming runs the exit check
 * first and ends with OK, while the exit button zeroes the key, so a caller must read the outcome
 * from the key.
 */
#include "shipping/U_FaturamentoAntecipadoContainer.h"

#include "billing/PesquisaFrete.h"
#include "billing/U_Faturamento.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelta {

namespace {

// The invoices a load may take as its advance invoice; %1 adds one fixed
// condition (the period, the key or the number), always bound.
const char* const kNotasQualificadas = R"(SELECT /*PRG# 4405*/ NS.NOTA_SAIDA "Nota Saída", NS.DATA_SAIDA "Data Saída",
       NS.SEQUENCIAL_NOTA_SAIDA "Chave"
  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF
 WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
   AND (NF.SITUACAO = 'A' OR (NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO <> 1))
   AND NS.CODIGO_CLIENTE IN (SELECT P.CODIGO_CLIENTE FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO)
   AND NS.SEQUENCIAL_PEDIDO_FATURADO IS NULL
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.CONTAINER CT WHERE CT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)
   %1
 ORDER BY NS.DATA_SAIDA DESC, NS.NOTA_SAIDA DESC)";

// An empty filter leaves just the fixed conditions, which is how a search without a period is
// made. The base text is read as UTF-8 because its column aliases carry accents.
QString notasQualificadas(const char* filtro) { return QString::fromUtf8(kNotasQualificadas).arg(QString::fromLatin1(filtro)); }

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

} // namespace

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(QWidget* owner, double romaneio, const QString& empresa)
    : TF_Single_Form(owner), Romaneio(romaneio) {
    setObjectName(QStringLiteral("F_FaturamentoAntecipadoContainer"));
    setCaption(QStringLiteral("Faturamento Antecipado"));
    B_Confirmar = AdicionaBotao(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"),
                                QStringLiteral("Confirmar Faturamento Antecipado"));

    auto* painel = new QWidget(this);
    auto* grade = new QGridLayout(painel);
    auto rotulo = [painel](const char* texto) { return new QLabel(QString::fromUtf8(texto), painel); };
    lblEmpresa = new QLabel(empresa, painel);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    cbPeriodo = new QCheckBox(QStringLiteral("Período"), painel);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    cbPeriodo->setChecked(true);
    edDataInicial = new ui::DateEdit(QStringLiteral("edDataInicial"), painel);
    edDataFinal = new ui::DateEdit(QStringLiteral("edDataFinal"), painel);
    edNotaFiscal = new QLineEdit(painel);
    edNotaFiscal->setObjectName(QStringLiteral("edNotaFiscal"));
    btnPesquisaNota = new QPushButton(QStringLiteral("..."), painel);
    btnPesquisaNota->setObjectName(QStringLiteral("btnPesquisaNota"));
    // The button takes no focus, so clicking it does not by itself leave edNotaFiscal and look up
    // a half-typed number before the search opens.
    btnPesquisaNota->setFocusPolicy(Qt::NoFocus);
    lblNotaFiscal = new QLabel(painel);
    lblNotaFiscal->setObjectName(QStringLiteral("lblNotaFiscal"));
    grade->addWidget(rotulo("Empresa"), 0, 0);
    grade->addWidget(lblEmpresa, 0, 1, 1, 4);
    grade->addWidget(cbPeriodo, 1, 0);
    grade->addWidget(rotulo("Data Inicial"), 1, 1);
    grade->addWidget(edDataInicial, 1, 2);
    grade->addWidget(rotulo("Data Final"), 1, 3);
    grade->addWidget(edDataFinal, 1, 4);
    grade->addWidget(rotulo("Nota Fiscal"), 2, 0);
    grade->addWidget(edNotaFiscal, 2, 1, 1, 2);
    grade->addWidget(btnPesquisaNota, 2, 3);
    grade->addWidget(lblNotaFiscal, 2, 4);
    ClientLayout()->addWidget(painel);
    ClientLayout()->addStretch(1);

    connect(cbPeriodo, &QCheckBox::clicked, this, [this] { ui::runGuarded(this, [&] { cbPeriodoClick(); }); });
    connect(btnPesquisaNota, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [&] { btnPesquisaNotaClick(); }); });
    pesquisafrete::LigaF3(edNotaFiscal, btnPesquisaNota);
    ui::bindExit(edNotaFiscal, this, [this](QObject*) { edNotaFiscalExit(); });
    ui::bindClick(B_Confirmar, this, &TF_FaturamentoAntecipadoContainer::B_ConfirmarClick);
    resize(620, 200);
    fireCreate();
}

// Unticking must also empty the dates: btnPesquisaNotaClick filters by the dates it finds filled
// in, not by the box, so dates left behind would go on narrowing the search.
void TF_FaturamentoAntecipadoContainer::cbPeriodoClick() {
    const bool periodo = cbPeriodo->isChecked();
    HabilitaComponente(edDataInicial, periodo);
    HabilitaComponente(edDataFinal, periodo);
    if (!periodo) {
        edDataInicial->clearDate();
        edDataFinal->clearDate();
    }
}

void TF_FaturamentoAntecipadoContainer::btnPesquisaNotaClick() {
    if (!btnPesquisaNota->isEnabled() || !F_PesquisaGlobal5) return;
    const bool inicial = !edDataInicial->isEmpty(), final = !edDataFinal->isEmpty();
    if (cbPeriodo->isChecked() && (!inicial || !final)) {
        aviso(QStringLiteral("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique."));
        edDataInicial->setFocus();
        return;
    }
    QList<std::pair<QString, QVariant>> binds{{QStringLiteral("ROMANEIO"), Romaneio}};
    QString sql = notasQualificadas("");
    if (inicial && final) {
        // TRUNC drops the time of day, so the final day counts in full: with 31/03 as the final
        // date, an invoice of 31/03 15:30 is compared as 31/03 00:00 and is included.
        sql = notasQualificadas("AND TRUNC(NS.DATA_SAIDA) BETWEEN :DATA_INICIAL AND :DATA_FINAL");
        binds << std::pair{QStringLiteral("DATA_INICIAL"), QVariant(edDataInicial->date())}
              << std::pair{QStringLiteral("DATA_FINAL"), QVariant(edDataFinal->date())};
    }
    const QVariant chave = F_PesquisaGlobal5->Open(sql, binds, 3, 1, 1, pgWordSearch, QString());
    // With no invoice picked, the earlier choice stays as it was.
    if (!chave.isValid() || chave.isNull()) return;
    SequencialNotaFiscalAntecipada = chave.toDouble();
    LocalizaNota(QStringLiteral("AND NS.SEQUENCIAL_NOTA_SAIDA = :VALOR"), chave);
}

void TF_FaturamentoAntecipadoContainer::edNotaFiscalExit() {
    const QString texto = edNotaFiscal->text().trimmed();
    // Nothing to do when the text is still the number last shown and a key stands behind it, or
    // when both are empty. This also keeps an invoice picked by key from being looked up again by
    // its number, and spares B_ConfirmarClick a needless query.
    if (texto == notaMostrada_ && (texto.isEmpty() || SequencialNotaFiscalAntecipada > 0)) return;
    if (texto.isEmpty()) {
        SequencialNotaFiscalAntecipada = 0;
        notaMostrada_.clear();
        lblNotaFiscal->clear();
        return;
    }
    bool numero = false;
    const qlonglong nota = texto.toLongLong(&numero);
    // Text that is not a whole number, such as 12A, or that overflows 64 bits is looked up as -1,
    // so it goes through the same query instead of failing here.
    LocalizaNota(QStringLiteral("AND NS.NOTA_SAIDA = :VALOR"), numero ? QVariant(nota) : QVariant(-1));
}

// The filter must contain :VALOR, which is bound below. When several invoices match a number, the
// query's order puts the latest departure date first, and that row is the one taken.
bool TF_FaturamentoAntecipadoContainer::LocalizaNota(const QString& filtro, const QVariant& valor) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromUtf8(kNotasQualificadas).arg(filtro));
    q.paramByName(QStringLiteral("ROMANEIO")).setAsFloat(Romaneio);
    q.paramByName(QStringLiteral("VALOR")).setValue(valor);
    q.open();
    if (q.isEmpty()) {
        // The whole choice is reset before the warning appears, so a later exit of the field finds
        // empty text with nothing shown and returns without a second warning.
        SequencialNotaFiscalAntecipada = 0;
        notaMostrada_.clear();
        edNotaFiscal->clear();
        lblNotaFiscal->clear();
        aviso(QStringLiteral("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique."));
        return false;
    }
    SequencialNotaFiscalAntecipada = q.fieldByName("Chave").asFloat();
    notaMostrada_ = q.fieldByName("Nota Saída").asString();
    edNotaFiscal->setText(notaMostrada_);
    lblNotaFiscal->setText(notaMostrada_ + QLatin1Char('-') + q.fieldByName("Data Saída").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

void TF_FaturamentoAntecipadoContainer::B_ConfirmarClick(QObject*) {
    // A number typed and not yet left is looked up first, as leaving it would.
    edNotaFiscalExit();
    // A miss in the lookup above does not stop the confirmation: the window still ends with OK,
    // with a key of 0.
    setModalResult(ui::mrOk);
    if (!inModalShow()) close();
}

void TF_FaturamentoAntecipadoContainer::B_SairClick(QObject* sender) {
    SequencialNotaFiscalAntecipada = 0;
    TF_Single_Form::B_SairClick(sender);
}

// Without a billing window, or with its queries closed or empty, the load stays 0 and the company
// blank, and the window is made all the same.
ui::Form* CriaFaturamentoAntecipadoContainer(QWidget* owner) {
    double romaneio = 0;
    QString empresa;
    if (F_Faturamento) {
        if (F_Faturamento->Q_Romaneio.active() && !F_Faturamento->Q_Romaneio.isEmpty())
            romaneio = F_Faturamento->Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
        if (F_Faturamento->Q_Empresa.active() && !F_Faturamento->Q_Empresa.isEmpty())
            empresa = F_Faturamento->Q_Empresa.fieldByName("RAZAO_SOCIAL").asString();
    }
    return new TF_FaturamentoAntecipadoContainer(owner, romaneio, empresa);
}

} // namespace zelta
