// The lookups of the payment-mode window: the paying bank, the supplier's
// bank of every credit and settlement sub-tab, the slips' barcode type, the
// tax payment code, and Citibank's branch. Each code field
// has a search button (F3 in the field presses it) and an exit that checks the
// code and shows its name; the members of each family are rows of a table.
#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "payables/banks/U_Banco.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PageControl.h"

#include <QAbstractButton>
#include <QLabel>

namespace zelta {

namespace {

const QString kTag = QStringLiteral("/*PRG #6018 */");

QString SqlBanco(bool remessa) {
    return QStringLiteral("SELECT ") + kTag +
           QStringLiteral(" NOME \"Nome\", CODIGO_BANCO \"Código\" FROM ZELTA_FIN.BANCO WHERE ") +
           (remessa ? QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND ") : QString()) +
           QStringLiteral("UPPER(NOME) LIKE :WordSearch ORDER BY NOME");
}

// When F3 in a code field opens its search.
enum class F3 { Sempre, BotaoHabilitado, BotaoVisivel, BotaoHabilitadoVisivel, CampoHabilitado, Nunca };

// The slip sub-tabs: the suffix of their controls, and what differs.
struct Boleto {
    const char* sufixo;
    bool lista;         // a code-list bank: its labels and exits have their own names
    F3 f3Tipo, f3Banco; // F3 in the barcode type and in the bank
    bool tipoRelatado;  // a failing type-name lookup is reported, not ignored
    bool avisaBanco;    // the settlement exit tells of an unknown bank
};
const Boleto kBoletos[] = {
    {"BB", false, F3::CampoHabilitado, F3::CampoHabilitado, false, false},
    {"Pagfor", false, F3::BotaoHabilitado, F3::Sempre, false, false},
    {"HSBC", false, F3::BotaoHabilitado, F3::Sempre, false, false},
    {"Real", false, F3::BotaoHabilitado, F3::CampoHabilitado, false, false},
    {"Unb", false, F3::BotaoHabilitado, F3::CampoHabilitado, false, false},
    {"Ctb", false, F3::BotaoHabilitado, F3::CampoHabilitado, false, false},
    {"Itau", false, F3::BotaoHabilitado, F3::CampoHabilitado, false, false},
    {"Santander", false, F3::BotaoHabilitado, F3::CampoHabilitado, false, false},
    {"Bradesco", false, F3::BotaoHabilitado, F3::CampoHabilitado, false, true},
    {"Banrisul", true, F3::BotaoVisivel, F3::Sempre, true, false},
    {"Safra", true, F3::BotaoVisivel, F3::Sempre, true, false},
    {"Sofisa", true, F3::BotaoVisivel, F3::Sempre, true, false},
    {"Sicoob", true, F3::Nunca, F3::Sempre, true, false},
};

const Boleto* BoletoDe(const QString& sufixo) {
    for (const Boleto& b : kBoletos)
        if (sufixo == QLatin1String(b.sufixo)) return &b;
    return nullptr;
}

QString S(const Boleto& b) { return QString::fromLatin1(b.sufixo); }
using Modalidade = TF_Titulo_Pagar_Detalhe_Modalidade;
QString EditBanco(const Boleto& b) { return Modalidade::NomeControle(S(b), QStringLiteral("dbeCodBancoBoleto")); }
QString BuscaBanco(const Boleto& b) { return Modalidade::NomeControle(S(b), QStringLiteral("psqBancoBoleto")); }
QString RotuloBanco(const Boleto& b) {
    return Modalidade::NomeControle(S(b), b.lista ? QStringLiteral("LblBancoForn") : QStringLiteral("lblBancoForn"));
}
QString RotuloTipo(const Boleto& b) {
    return Modalidade::NomeControle(S(b),
                                    b.lista ? QStringLiteral("LblTipoCodigoBarra") : QStringLiteral("lblTipoCodBar"));
}

// The credit sub-tabs' supplier-bank fields and their searches.
struct Credito {
    const char *edit, *busca;
    F3 f3;
};
const Credito kCreditos[] = {
    {"dbeCodBancoForn", "psqBancoBB1", F3::Sempre},
    {"DBEdit19", "SpeedButton29", F3::Sempre},
    {"dbeCodBancoFornHSBC", "SpeedButton2", F3::Sempre},
    {"dbeCodBancoFornReal", "psqBancoReal1", F3::BotaoHabilitado},
    {"dbeCodBancoFornUnb", "psqBancoUnb1", F3::Sempre},
    {"dbeCodBancoFornCtb", "psqBancoCtb1", F3::Sempre},
    {"dbeCodBancoFornItau", "psqBancoItau1", F3::Sempre},
    {"dbeCodBancoFornSantander", "psqBancoSantander1", F3::Sempre},
    {"dbeCodBancoFornBradesco", "psqBancoBradesco", F3::Sempre},
    {"dbeCodBancoFornBanrisul", "psqBancoBanrisul1", F3::Sempre},
    {"dbeCodBancoFornSafra", "psqBancoSafra1", F3::Sempre},
    {"dbeCodBancoFornSofisa", "psqBancoSofisa1", F3::Sempre},
    {"dbeCodBancoFornSicoob", "psqBancoSicoob1", F3::Sempre},
};

// The tax sub-tabs' payment-code fields; HSBC's looks up without a message.
struct CodigoPagamento {
    const char *edit, *busca;
    bool hsbc;
};
const CodigoPagamento kCodigosPagamento[] = {
    {"DBEdit11", "SpeedButton9", true},
    {"dbeCodigoPagamentoItau", "psqCodigoPagamentoItau", false},
    {"dbeCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", false},
    {"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", false},
    {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", false},
    {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", false},
};

// The "Cadastrar Bancos" buttons beside the slips' bank.
const char* const kCadastraBanco[] = {"cadBanco",      "SpeedButton5",  "SpeedButton11",         "SpeedButton15",
                                      "SpeedButton17", "SpeedButton19", "SpeedButton21",         "SpeedButton14",
                                      "SpeedButton25", "SpeedButton35", "btnCadastraBancoSafra", "SpeedButton36",
                                      "SpeedButton31"};

bool Editando(const db::DataSet& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

} // namespace

QVariant TF_Titulo_Pagar_Detalhe_Modalidade::AbrePesquisa(const QString& sql, int coluna, bool palavra,
                                                          const QVariant& bancoFornecedor) {
    if (!F_PesquisaGlobal) {
        // A session without the shared search has nowhere to list the codes.
        ui::Dialogs::messageDlg(QStringLiteral("A pesquisa não está disponível nesta sessão."), ui::mtError, ui::mbOK);
        return {};
    }
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(sql);
    if (db::Parameter* p = F_PesquisaGlobal->Query.findParam(QStringLiteral("codigo_banco")))
        p->setValue(bancoFornecedor);
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExecutaSaida(QWidget* campo) {
    if (!campo) return;
    if (const auto& saida = ui::ControlEvents::of(campo)->onExitDirect) saida();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaF3(QWidget* campo, QAbstractButton* botao, int condicao) {
    if (!campo || !botao) return;
    ui::bindKeyDown(campo, this, [campo, botao, condicao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        bool abre = true;
        switch (F3(condicao)) {
        case F3::Sempre:
            break;
        case F3::BotaoHabilitado:
            abre = botao->isEnabled();
            break;
        case F3::BotaoVisivel:
            abre = botao->isVisible();
            break;
        case F3::BotaoHabilitadoVisivel:
            abre = botao->isEnabled() && botao->isVisible();
            break;
        case F3::CampoHabilitado:
            abre = campo->isEnabled();
            break;
        case F3::Nunca:
            abre = false;
            break;
        }
        if (!abre) return;
        key = 0;
        // The search runs as its button would, even while the button is disabled.
        if (botao->isEnabled())
            ui::performClick(botao);
        else
            Q_EMIT botao->clicked();
    });
}

// A code chosen in a search goes into the row, then the field's exit checks it.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigo(QWidget* campo, const char* coluna, const QString& sql,
                                                        int resultado, bool palavra, bool texto) {
    if (campo) campo->setFocus();
    db::DataSet& q = Linha();
    const QVariant v = AbrePesquisa(sql, resultado, palavra,
                                    q.active() ? q.fieldByName("CODIGO_BANCO_FORNECEDOR").value() : QVariant());
    if (v.isNull()) return;
    if (!Editando(q)) q.edit();
    if (texto)
        q.fieldByName(coluna).setAsString(v.toString());
    else
        q.fieldByName(coluna).setValue(v);
    ExecutaSaida(campo);
}

// ---- Barcode type -------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(const QString& sufixo) {
    const Boleto* b = BoletoDe(sufixo);
    if (!b) return;
    db::DataSet& q = Linha();
    const QString banco = q.fieldByName("CODIGO_BANCO_FORNECEDOR").asString();
    if (banco.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                                QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        // The bank sits on the type's own sub-tab: no page to switch.
        if (QWidget* e = Controle(EditBanco(*b))) e->setFocus();
        throw Abort();
    }
    if (auto* l = Controle<QLabel>(RotuloTipo(*b))) {
        auto nome = [&] {
            return BuscaValor(QStringLiteral("ZELTA_FIN.TIPO_CODBAR"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("ID_TIPO_CODBAR"),
                              QStringLiteral("CODIGO_BANCO = ") +
                                  QString::number(q.fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger()),
                              q.fieldByName("ID_TIPO_CODBAR").value())
                .toString();
        };
        if (b->tipoRelatado) {
            l->setText(nome());
        } else {
            try {
                l->setText(nome());
            } catch (const std::exception&) {
                // The label keeps what it showed; the grid still follows the type.
            }
        }
    }
    MontaGradeCamposBoleto();
}

// ---- Settlement sub-tabs' bank --------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoBoletoExit(const QString& sufixo) {
    const Boleto* b = BoletoDe(sufixo);
    if (!b || b->lista) return;
    db::DataSet& q = Linha();
    auto* e = Controle<QLineEdit>(EditBanco(*b));
    const QString banco = q.fieldByName("CODIGO_BANCO_FORNECEDOR").asString();
    if (auto* l = Controle<QLabel>(RotuloBanco(*b))) {
        try {
            l->setText(NomeBanco(banco));
        } catch (const std::exception&) {
            // The name is only shown: the slip's checks go on without it.
        }
        if (b->avisaBanco && l->text().isEmpty() && !banco.isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("Banco não encontrado. Verifique!"), ui::mtError, ui::mbOK);
            if (e) e->setFocus();
        }
    }
    const int codigo = int(q.fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger());
    const bool novo = e && !e->text().trimmed().isEmpty() && codigo != int(NovoCodBanco);
    if (!novo && !q.fieldByName("ID_TIPO_CODBAR").isNull() && !q.fieldByName("ID_TIPO_CODBAR").asString().isEmpty()) {
        TipoCodBarExit(sufixo);
        return;
    }
    const int padrao = RetornaTipoCodBarPadrao(codigo);
    NovoCodBanco = codigo;
    if (padrao > 0) {
        Escreve(QStringLiteral("ID_TIPO_CODBAR"), padrao);
        TipoCodBarExit(sufixo);
    }
    TipoCodBarExit(sufixo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::edBancoExit() { BancoBoletoExit(QStringLiteral("Pagfor")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit13Exit() { BancoBoletoExit(QStringLiteral("HSBC")); }

// Bradesco's older layout: the credit bank's name; an unknown bank has none.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit() {
    try {
        const QString nome = NomeBanco(Linha().fieldByName("CODIGO_BANCO_FORNECEDOR").asString());
        Escreve(QStringLiteral("BANCO_CREDITO"), nome.isEmpty() ? QVariant() : QVariant(nome));
    } catch (const std::exception&) {
        // Only the name is missing; the clerk may go on.
    }
}

// ---- Payment code -------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit(QWidget* campo, bool hsbc) {
    db::DataSet& q = Linha();
    db::Field& codigo = q.fieldByName("CODIGO_PARAMETRO_PAG_INSS");
    if (codigo.isNull() || codigo.asString().trimmed().isEmpty() || codigo.asInteger() == 0) return;
    QVariant id, descricao;
    try {
        db::Query c(DataBaseName());
        c.open(QStringLiteral("SELECT ") + kTag +
                   QStringLiteral(" ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM ZELTA_RH.PARAMETRO_PAGAMENTO_INSS "
                                  "WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS"),
               {{QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), QVariant(qlonglong(codigo.asInteger()))}});
        if (!c.isEmpty()) {
            id = c.fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").value();
            descricao = c.fieldByName("DESCRICAO").value();
        }
    } catch (const std::exception& e) {
        // The former parameter must not stay beside a code that was never checked.
        Escreve(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), QVariant());
        Escreve(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), QVariant());
        ui::Dialogs::messageDlg(
            QStringLiteral("Não foi possível consultar o Código de Pagamento!\n") + TraduzMensagemErro(QString::fromUtf8(e.what())),
            ui::mtError, ui::mbOK);
        if (campo) campo->setFocus();
        throw Abort();
    }
    if (id.isNull() && !hsbc)
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! \nCódigo de Pagamento não localizado!"), ui::mtError,
                                ui::mbOK);
    Escreve(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), id);
    Escreve(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), descricao);
}

// ---- Paying bank --------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit() {
    db::DataSet& q = Linha();
    if (!q.active()) return;
    db::Field& banco = q.fieldByName("CODIGO_BANCO_MODALIDADE");
    // The bank whose tab is shown, left unchanged: its tab and rules stand.
    // Running them again would hide and show the tab under the control the
    // clerk is going to, and a refusing exit there would be left again.
    if (BancoLinha() == bancoExibido_ && !leiaute_pagfor.trimmed().isEmpty() && AbaBanco(bancoExibido_, leiaute_pagfor))
        return;
    if (banco.isNull() || banco.asInteger() == 0) {
        MostraTabBanco();
        return;
    }
    if (Editando(q)) {
        // The supplier's bank: the one stored for this mode, else the
        // supplier's registered bank, else its first active account's.
        db::Query p(DataBaseName());
        p.open(QStringLiteral(
                   "SELECT COALESCE((SELECT M.CODIGO_BANCO_FORNECEDOR FROM ZELTA_FIN.TITULO_PAGAR_MODALIDADE M\n"
                   "                  WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),\n"
                   "                F.CODIGO_BANCO, C.CODIGO_BANCO) CODIGO_BANCO_FORNECEDOR\n"
                   "  FROM ZELTA_FIN.TITULO_PAGAR T\n"
                   "  JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                   "  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1\n"
                   " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo\n"
                   " ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE"),
               {{QStringLiteral("titulo"), q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asString()},
                {QStringLiteral("titulo_modalidade"), q.fieldByName("ID_TITULO_PAGAR_MODALIDADE").asString()}});
        if (!p.isEmpty()) {
            db::Field& fornecedor = q.fieldByName("CODIGO_BANCO_FORNECEDOR");
            const QVariant proposto = p.fieldByName("CODIGO_BANCO_FORNECEDOR").value();
            const bool livre = !fornecedor.readOnly() && !favorecidoTravado_;
            const bool vazio = fornecedor.isNull() || fornecedor.asString().isEmpty();
            if (livre && (q.state() == db::State::Edit || vazio)) fornecedor.setValue(proposto);
            const QString nome = NomeBanco(fornecedor.asString());
            q.fieldByName("BANCO_CREDITO").setValue(nome.isEmpty() ? QVariant() : QVariant(nome));
        }
    }
    db::Query b(DataBaseName());
    b.open(QStringLiteral("SELECT ") + kTag +
               QStringLiteral(" NOME, LEIAUTE_PAGFOR FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO "
                              "AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"),
           {{QStringLiteral("BANCO"), QVariant(qlonglong(banco.asInteger()))}});
    Escreve(QStringLiteral("BANCO_MODALIDADE"), b.isEmpty() ? QVariant() : b.fieldByName("NOME").value());
    leiaute_pagfor = b.isEmpty() ? QString() : b.fieldByName("LEIAUTE_PAGFOR").asString();
    if (leiaute_pagfor.trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), ui::mtError, ui::mbOK);
        for (ui::TabSheet* aba : PageControl1->pages()) aba->setTabVisible(false);
        DBEdit2->setFocus();
        throw Abort();
    }
    MostraTabBanco();
}

// ---- Wiring -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaPesquisas() {
    auto botao = [this](const QString& n) { return Controle<QAbstractButton>(n); };
    // The paying bank: only banks the firm pays through electronically.
    ui::bindExit(DBEdit2, this, [this] { DBEdit2Exit(); });
    ui::bindClick(SpeedButton6, this,
                  [this] { PesquisaCodigo(DBEdit2, "CODIGO_BANCO_MODALIDADE", SqlBanco(true), 2, true, false); });
    LigaF3(DBEdit2, SpeedButton6, int(F3::Sempre));

    for (const Boleto& b : kBoletos) {
        const QString s = S(b);
        QWidget* tipo = ControleBanco(s, "dbeTipoCodBar");
        QAbstractButton* buscaTipo = qobject_cast<QAbstractButton*>(ControleBanco(s, "psqTipoCodBar"));
        QWidget* banco = Controle(EditBanco(b));
        ui::bindExit(tipo, this, [this, s] { TipoCodBarExit(s); });
        if (buscaTipo) {
            ui::bindClick(buscaTipo, this, [this, tipo, banco] {
                if (Linha().fieldByName("CODIGO_BANCO_FORNECEDOR").asString().isEmpty()) {
                    // Leaving the type for the bank runs the type's exit, which tells why.
                    if (tipo) tipo->setFocus();
                    if (banco) banco->setFocus();
                    return;
                }
                PesquisaCodigo(tipo, "ID_TIPO_CODBAR",
                               QStringLiteral("SELECT ") + kTag +
                                   QStringLiteral(" DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM "
                                                  "ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :codigo_banco AND "
                                                  "UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"),
                               2, true, false);
            });
            LigaF3(tipo, buscaTipo, int(b.f3Tipo));
        }
        if (!b.lista) ui::bindExit(banco, this, [this, s] { BancoBoletoExit(s); });
        if (QAbstractButton* bb = botao(BuscaBanco(b))) {
            ui::bindClick(bb, this, [this, banco] {
                PesquisaCodigo(banco, "CODIGO_BANCO_FORNECEDOR", SqlBanco(false), 2, true, false);
            });
            LigaF3(banco, bb, int(b.f3Banco));
        }
    }
    for (const Credito& c : kCreditos) {
        QWidget* campo = Controle(QString::fromLatin1(c.edit));
        QAbstractButton* b = botao(QString::fromLatin1(c.busca));
        if (!campo || !b) continue;
        ui::bindClick(b, this, [this, campo] {
            PesquisaCodigo(campo, "CODIGO_BANCO_FORNECEDOR", SqlBanco(false), 2, true, false);
        });
        LigaF3(campo, b, int(c.f3));
    }
    // Bradesco's older layout: the credit's and the DOC's bank name the bank the same way.
    for (const char* chave : {"dbeCodBancoForn", "dbeCodBancoFornDoc"})
        ui::bindExit(ControleBanco(QStringLiteral("Pagfor"), chave), this, [this] { DBEdit19Exit(); });
    ui::bindExit(Controle(QStringLiteral("dbeCodBancoFornHSBC")), this, [this] {
        db::Field& f = Linha().fieldByName("CODIGO_BANCO_FORNECEDOR");
        if (f.isNull() || f.asInteger() == 0) return;
        DBEdit19Exit();
    });
    for (const CodigoPagamento& c : kCodigosPagamento) {
        QWidget* campo = Controle(QString::fromLatin1(c.edit));
        QAbstractButton* b = botao(QString::fromLatin1(c.busca));
        if (!campo) continue;
        const bool hsbc = c.hsbc;
        ui::bindExit(campo, this, [this, campo, hsbc] { CodigoPagamentoExit(campo, hsbc); });
        if (!b) continue;
        ui::bindClick(b, this, [this, campo] {
            PesquisaCodigo(campo, "CODIGO_PARAMETRO_PAG_INSS",
                           QStringLiteral("SELECT ") + kTag +
                               QStringLiteral(" CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" FROM "
                                              "ZELTA_RH.PARAMETRO_PAGAMENTO_INSS WHERE UPPER(DESCRICAO) LIKE "
                                              ":WordSearch ORDER BY CODIGO"),
                           1, true, false);
        });
        LigaF3(campo, b, int(hsbc ? F3::Sempre : F3::BotaoHabilitadoVisivel));
    }
    // Citibank's branch: the code as text; its exit runs when the clerk leaves.
    if (QAbstractButton* b = botao(QStringLiteral("psqFilialCitiBank"))) {
        QWidget* campo = Controle(QStringLiteral("dbeFilialCitiBank"));
        ui::bindClick(b, this, [this, campo] {
            if (campo) campo->setFocus();
            const QVariant v = AbrePesquisa(SQL_FilialCitiBank, 1, false);
            if (v.isNull()) return;
            db::DataSet& q = Linha();
            if (!Editando(q)) q.edit();
            q.fieldByName("CODIGO_FILIAL").setAsString(v.toString());
        });
        LigaF3(campo, b, int(F3::Sempre));
    }
    // Unibanco's GPS list: one search copies the code, the other the kind of
    // identification the code asks for; both write text and run no exit.
    const struct {
        const char *edit, *busca, *coluna;
        int resultado;
    } gps[] = {{"dbeCodReceitaUnb", "psqCodPagGPSUnb", "CODIGO_RECEITA_TRIBUTO", 1},
               {"dbeTipoDocUnb", "psqTipoDocUnb", "TIPO_DOCUMENTO", 3}};
    for (const auto& g : gps) {
        QAbstractButton* b = botao(QString::fromLatin1(g.busca));
        if (!b) continue;
        QWidget* campo = Controle(QString::fromLatin1(g.edit));
        const QString coluna = QString::fromLatin1(g.coluna);
        const int resultado = g.resultado;
        ui::bindClick(b, this, [this, campo, coluna, resultado] {
            if (campo) campo->setFocus();
            const QVariant v = AbrePesquisa(SQL_TipoDocUnb, resultado, false);
            if (v.isNull()) return;
            db::DataSet& q = Linha();
            if (!Editando(q)) q.edit();
            q.fieldByName(coluna).setAsString(v.toString());
        });
        LigaF3(campo, b, int(F3::BotaoVisivel));
    }
    for (const char* n : kCadastraBanco)
        if (QAbstractButton* b = botao(QString::fromLatin1(n)))
            ui::bindClick(b, this, [] { TF_Banco::MostraCadastro(); });
    // HSBC's favoured party: a named payee is a person until told otherwise; a
    // document without a purpose takes "20".
    ui::bindExit(Controle(QStringLiteral("dbeRazaoFavorecidoHSBC")), this, [this] {
        if (!Linha().fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString().trimmed().isEmpty())
            Escreve(QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F"));
    });
    ui::bindExit(Controle(QStringLiteral("dbeCnpjCpfFavorecidoHSBC")), this, [this] {
        if (Linha().fieldByName("FINALIDADE_DOC").isNull()) Escreve(QStringLiteral("FINALIDADE_DOC"), 20);
    });
}

} // namespace zelta
