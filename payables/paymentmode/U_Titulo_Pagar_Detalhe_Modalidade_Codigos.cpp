// The slip and utility-bill code entries of the payment-mode window: the
// length and check-digit tests on leaving a slip's code, and on the bills'
// sub-tabs the split of the barcode into the record's typed-line blocks,
// due date and value, with the entry the layout choice makes editable.
#include "payables/paymentmode/U_CodigoBarraBoleto.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>

namespace zelta {

namespace {

// The bank tabs' name suffixes of the bills-with-barcode sub-tabs.
QString SufixoContas(int banco) {
    switch (banco) {
    case 33:
        return QStringLiteral("Santander");
    case 41:
        return QStringLiteral("Banrisul");
    case 237:
        return QStringLiteral("Bradesco");
    case 637:
        return QStringLiteral("Sofisa");
    case 756:
        return QStringLiteral("Sicoob");
    default:
        return {};
    }
}

void Erro(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK); }

} // namespace

QDate TF_Titulo_Pagar_Detalhe_Modalidade::EmissaoTitulo() const {
    return detalhe_->Lista()->Q_TituloPagar.fieldByName("DATA_EMISSAO").asDateTime().date();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaCodigosBarra() {
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it) {
        auto* e = qobject_cast<QLineEdit*>(it.value());
        if (!e || qobject_cast<ui::DBEdit*>(e)) continue;
        const QString nome = it.key();
        if (nome.startsWith(QLatin1String("edtCodBarContas"))) {
            ui::bindExit(e, this, [this, e] { CodigoBarraContasExit(e); });
        } else if (nome.startsWith(QLatin1String("edtCodBar")) || nome == QLatin1String("ed_Codigo_Barra")) {
            ui::bindExit(e, this, [this, e] { CodigoBoletoExit(e); });
        }
    }
}

ui::DBRadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::LayoutDoCodigo(QLineEdit* e) const {
    const QString nome = e->objectName();
    if (nome == QLatin1String("ed_Codigo_Barra")) return Controle<ui::DBRadioGroup>(QStringLiteral("rg_Linha_Barra"));
    const QString sufixo = nome.mid(int(qstrlen("edtCodBar")));
    if (sufixo == QLatin1String("Sicoob")) return Controle<ui::DBRadioGroup>(QStringLiteral("RdGTipoLayoutSicoob"));
    return Controle<ui::DBRadioGroup>(QStringLiteral("rgTipoLayout") + sufixo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBoletoExit(QLineEdit* e) {
    const QString codigo = e->text();
    const QString m = Linha().fieldByName("MODALIDADE_PAGAMENTO").asString();
    if (codigo.isEmpty() || !ModalidadeTestaCodigoBoleto(BancoLinha(), Cnab240(), m)) return;
    ui::DBRadioGroup* g = LayoutDoCodigo(e);
    const bool linha = g && g->itemIndex() == 1;
    const QString erro = VerificaCodigoBoleto(codigo, linha);
    if (erro.isEmpty()) {
        // Santander keeps the barcode in the record, from either entry.
        if (BancoLinha() == 33) {
            db::DataSet& q = Linha();
            if (q.state() != db::State::Insert && q.state() != db::State::Edit) q.edit();
            q.fieldByName("CODIGO_BARRA_BOLETO").setAsString(linha ? LinhaDigitavelParaCodigoBarras(codigo) : codigo);
        }
        return;
    }
    Erro(erro);
    e->setFocus();
    throw Abort();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBarraContasExit(QLineEdit* e) {
    const QString codigo = e->text();
    if (codigo.isEmpty()) return;
    TCodBarFEBRABAN r;
    const QString erro = DecompoeCodigoBarraFEBRABAN(codigo, EmissaoTitulo(), r);
    if (!erro.isEmpty()) {
        Erro(erro);
        e->setFocus();
        throw Abort();
    }
    db::DataSet& q = Linha();
    if (q.state() != db::State::Insert && q.state() != db::State::Edit) q.edit();
    q.fieldByName("CODIGO_BARRA_BOLETO").setAsString(r.codigoBarra);
    if (r.DataVencimento.isValid())
        q.fieldByName("DATA_VENCIMENTO_BOLETO").setAsDateTime(r.DataVencimento.startOfDay());
    const QString blocos[] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                              r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        q.fieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)).setAsString(blocos[i]);
    q.fieldByName("LINHA_DIGITAVEL_BOLETO").setAsString(r.linhaDigitavel());
    q.fieldByName("VALOR").setAsDecimal(r.Valor);
    if (BancoLinha() == 33) q.fieldByName("VALOR_DOCUMENTO").setAsDecimal(r.Valor);
    const QString sufixo = e->objectName().mid(int(qstrlen("edtCodBarContas")));
    if (auto* v = Controle<ui::DBEdit>(QStringLiteral("dbeVencimentoBoleto") + sufixo))
        v->setDataReadOnly(r.DataVencimento.isValid());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ControlaEdicaoCodigoBarraTributo(const QString& modo) {
    const QString sufixo = SufixoContas(BancoLinha());
    if (sufixo.isEmpty()) return;
    const bool barra = modo == QLatin1String("B");
    if (auto* e = Controle<QLineEdit>(QStringLiteral("edtCodBarContas") + sufixo)) e->setReadOnly(!barra);
    for (int b = 1; b <= 4; ++b)
        if (auto* e = Controle<ui::DBEdit>(QStringLiteral("dbeLinhaDigitavelBloco") + sufixo + QString::number(b)))
            e->setDataReadOnly(barra);
    if (auto* v = Controle<ui::DBEdit>(QStringLiteral("dbeVencimentoBoleto") + sufixo))
        v->setDataReadOnly(
            VerificaVencimentoCodigoBarra(Linha().fieldByName("CODIGO_BARRA_BOLETO").asString(), EmissaoTitulo()));
}

} // namespace zelta

namespace zelta {

int TF_Titulo_Pagar_Detalhe_Modalidade::RetornaTipoCodBarPadrao(int banco) {
    return db::Query::scalar(
               QStringLiteral("SELECT ID_TIPO_CODBAR FROM ZELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :BANCO "
                              "AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR"),
               {{QStringLiteral("BANCO"), banco}}, 0)
        .toInt();
}

} // namespace zelta
