#include "layouts/certificates/U_CertificadoCompleto.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/LayoutKit.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

constexpr int kLargura = 120;

QString campo(db::DataSet& q, const QString& nome) { return q.fieldByName(nome).asString(); }

bool preenchido(const QLineEdit* e) { return !e->text().trimmed().isEmpty(); }

QString peso(double v) { return AlinhaDireita(Picture(QStringLiteral("#,##0.000"), v), 15); }
QString quantidade(double v) { return AlinhaDireita(Picture(QStringLiteral("#,##0.00"), v), 10); }

// One print: the working values live here and die with the call.
class Impressao {
public:
    Impressao(TF_CertificadoInspecao& f, const MembroCompleto& m) : f_(f), m_(m), q_(f.Q_Relatorio) {}

    void executa() {
        // The edible test runs on the order the window left the report on.
        const QVariant pedido = q_.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value();
        g_ = TesteComestivel(EscopoComestivel::Pedido, pedido) ? &m_.comestivel : &m_.naoComestivel;
        MarcacaoLotes lotes(TipoDocumentoCertificado(f_.ZozazoRadioGroup1->ItemIndex()), f_.NumeroDocumento,
                            m_.tagSelect, m_.tagUpdate);
        R_ = g_->F;
        q_.first();
        cabecalho();
        O_ = observacao();
        B_ = LinhasObservacao(O_.size());
        E_ = g_->F + g_->P - 1 - B_;
        if (!m_.marcaPorItem && !q_.eof())
            lotes.marcaItem(q_.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value(),
                            q_.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
        while (!q_.eof())
            item(lotes);
        fimDosItens();
        rodape(true);
        // The marks of the print stand only once every page went to the job.
        lotes.conclui();
    }

private:
    void cabecalho() {
        auto valor = [&](QLineEdit* e, const char* nome) {
            return preenchido(e) ? e->text() : campo(q_, QString::fromLatin1(nome));
        };
        consignatario_ = valor(f_.edit_consignatario, "CONSIGNATARIO");
        embarcador_ = valor(f_.edit_embarcador, "EMBARCADOR");
        remetente_ = valor(f_.edit_remetente, "REMETENTE");
        data_ = f_.dataEmissao();
        if (!data_.isValid())
            data_ = m_.dataDoRelatorio ? q_.fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime().date()
                                       : DataHoraServidor().date();
        f_.iniciaImpressao(campo(q_, QStringLiteral("CONSIGNATARIO")), campo(q_, QStringLiteral("DESTINO")));
    }

    // Memo1 and the current row's certificate observation, as one text.
    QString observacao() {
        return (f_.Memo1->toPlainText().trimmed() + u' ' + campo(q_, QStringLiteral("OBSERVACAO_CERTIFICADO"))).trimmed();
    }

    void imprime(int linha, int coluna, const QString& texto) {
        if (!texto.isEmpty())
            f_.RDprint1.ImpF(linha, coluna, texto, print::comp17);
    }

    // The next line of the observation: its first 120 characters, trimmed, line breaks as blanks.
    void linhaObservacao() {
        imprime(R_++, g_->colDescricao, TrocaQuebraLinhaPorEspaco(O_.left(kLargura).trimmed()));
        O_.remove(0, kLargura);
    }

    void novaPagina() {
        rodape(false);
        f_.RDprint1.Novapagina();
        R_ = g_->F;
        peso_ = quantidade_ = 0;
    }

    void item(MarcacaoLotes& lotes) {
        ++K_;
        if (m_.marcaPorItem)
            lotes.marcaItem(q_.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value(),
                            q_.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
        if (R_ >= g_->F + g_->P)
            novaPagina();
        const double p = q_.fieldByName(QStringLiteral("PESO")).asFloat();
        const double qt = q_.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
        imprime(R_, g_->colDescricao, campo(q_, QStringLiteral("DESCRICAO")));
        imprime(R_, g_->colPeso, peso(p));
        imprime(R_, g_->colQuantidade, quantidade(qt));
        imprime(R_, g_->colNatureza, campo(q_, QStringLiteral("NATUREZA_VOLUME")));
        quantidade_ += qt;
        peso_ += p;
        q_.next();
        ++R_;
        verificaDiversos();
        // The band of the first page right after its last item; it never runs past the page.
        if (B_ >= 1 && K_ == g_->P - B_)
            while (!O_.isEmpty() && R_ < g_->F + g_->P)
                linhaObservacao();
    }

    void verificaDiversos() {
        f_.Consignatario_Formulario = consignatario_;
        f_.Destino_Formulario = campo(q_, QStringLiteral("DESTINO"));
        f_.Total_Formulario_Qtde = quantidade_;
        f_.Total_Formulario_Peso = peso_;
        f_.VerificaDiversosCertificado(campo(q_, QStringLiteral("CONSIGNATARIO")), campo(q_, QStringLiteral("DESTINO")),
                                       LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() ==
                                           QStringLiteral("METODO_C"));
    }

    void fimDosItens() {
        if (K_ != g_->P - B_)
            O_ = observacao(); // the last row's: the whole text again on the last page
        for (;;) {
            while (R_ < g_->F + g_->P) {
                if (R_ <= E_)
                    imprime(R_++, g_->colDescricao, ReplicaCaractere(u'x', kLargura));
                else
                    linhaObservacao();
            }
            if (O_.isEmpty())
                return;
            // A last page without room for the rest of the observation: it goes on
            // the next sheet, struck out above it as any last page.
            novaPagina();
            E_ = g_->F + g_->P - 1 - std::min<int>(g_->P, static_cast<int>((O_.size() + kLargura - 1) / kLargura));
        }
    }

    QString valorCampo(CampoRodape c) {
        const bool transf = f_.CheckBox2->isChecked();
        switch (c) {
        case CampoRodape::Notas:
            return f_.edit_notas->text().isEmpty() ? campo(q_, QStringLiteral("NOTAS")) : f_.edit_notas->text();
        case CampoRodape::Serie: return f_.edSerie->text();
        case CampoRodape::PesoPagina: return peso(peso_);
        case CampoRodape::QuantidadePagina: return quantidade(quantidade_);
        case CampoRodape::Graus:
            return f_.edGrau1->text() == QStringLiteral("0") ? QString() : f_.edGrau1->text() + u' ' + f_.edGrau2->text();
        case CampoRodape::PontoEmbarque:
            return transf ? f_.edtPontoEmbarque->text() : campo(q_, QStringLiteral("PONTO_EMBARQUE"));
        case CampoRodape::Remetente: return transf ? f_.edtRemetente->text() : remetente_;
        case CampoRodape::Marca: return transf ? f_.edtMarca->text() : campo(q_, QStringLiteral("MARCA"));
        case CampoRodape::Consignatario:
            if (!f_.edit_consignatario->text().isEmpty())
                return f_.edit_consignatario->text();
            return f_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario_;
        case CampoRodape::Origem: {
            if (transf)
                return f_.edtEstabelecimentoOrigem->text();
            const QString origem = campo(q_, QStringLiteral("ESTABELECIMENTO_ORIGEM"));
            if (!origem.isEmpty())
                return origem;
            return QStringLiteral("SIF - ") + (preenchido(f_.EdtSIF) ? f_.EdtSIF->text() : campo(q_, QStringLiteral("SIF")));
        }
        case CampoRodape::Embarcador: return transf ? f_.edtEmbarcador->text() : embarcador_;
        case CampoRodape::Placa: return QStringLiteral("ROD: ") + campo(q_, m_.campoPlaca);
        case CampoRodape::Destino:
            return f_.destino(f_.edit_destino->text(), campo(q_, QStringLiteral("DESTINO")));
        case CampoRodape::HoraLacre:
            return f_.temHoraLacre() ? f_.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")) : QString();
        case CampoRodape::NumeroLacre: return campo(q_, QStringLiteral("NUMERO_LACRE"));
        case CampoRodape::Vias:
            return f_.edVias->value() > 0 ? Picture(QStringLiteral("00"), f_.edVias->value()) : QString();
        case CampoRodape::Cidade: return AlinhaDireita(campo(f_.Q_Empresa, QStringLiteral("CIDADE")), 30);
        case CampoRodape::Dia: return data_.toString(QStringLiteral("dd"));
        case CampoRodape::Mes: return MesExtenso(data_.month());
        case CampoRodape::Ano: return data_.toString(QStringLiteral("yyyy"));
        }
        return {};
    }

    // Values of the report come from its current row: the one about to print at
    // a page change, the last one at the end.
    void rodape(bool ultima) {
        const bool noFim = q_.eof() && !q_.isEmpty();
        if (noFim)
            q_.last();
        const bool dados = ultima && g_->colAnoUltimaFolhaDados > 0 &&
                           f_.Q_Verifica_Imprime_Dados.active() && !f_.Q_Verifica_Imprime_Dados.eof() &&
                           f_.Q_Verifica_Imprime_Dados.fieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO")).asInteger() == 1;
        for (const CelulaRodape& c : g_->rodape) {
            const int coluna = c.campo == CampoRodape::Ano && dados ? g_->colAnoUltimaFolhaDados : c.coluna;
            imprime(c.linha, coluna, valorCampo(c.campo));
        }
        if (noFim)
            q_.next();
    }

    TF_CertificadoInspecao& f_;
    const MembroCompleto& m_;
    db::DataSet& q_;
    const GeometriaCompleta* g_ = nullptr;
    int R_ = 0, K_ = 0, B_ = 0, E_ = 0;
    double peso_ = 0, quantidade_ = 0;
    QString consignatario_, embarcador_, remetente_, O_;
    QDate data_;
};

} // namespace

int LinhasObservacao(qsizetype comprimento) {
    if (comprimento <= 0)
        return 0;
    return static_cast<int>(std::min<qsizetype>(8, (comprimento + kLargura - 1) / kLargura));
}

void ImprimeCertificadoCompleto(TF_CertificadoInspecao& f, const MembroCompleto& membro) {
    Impressao(f, membro).executa();
}

} // namespace zelta::layouts
