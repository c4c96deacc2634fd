#pragma once
// The partner window's SQL and the texts its parts share.
#include "integration/partner-tms/window/U_MultiCTe.h"

namespace zelta::multicte_janela {

extern const char* const kSqlRomaneio;
extern const char* const kSqlNotasFiscais;
extern const char* const kSqlItensNotaFiscal;
extern const char* const kSqlDadosAPI;
extern const char* const kSqlRemetente;
extern const char* const kSqlTransportadora;
extern const char* const kSqlVeiculo;
extern const char* const kSqlItemMultiCTe;
extern const char* const kSqlItemMultiCTeInsert;
extern const char* const kSqlItemMultiCTeUpdate;
extern const char* const kSqlRomaneioMultiCTe;
extern const char* const kSqlRomaneioMultiCTeInsert;
extern const char* const kSqlRomaneioMultiCTeUpdate;
extern const char* const kSqlRecurso;
extern const char* const kSqlLogPendente;
extern const char* const kSqlLogAtualiza;
extern const char* const kSqlLogInsere;
extern const char* const kSqlArquivoNFe;
extern const char* const kSqlParametroMultiCte;
extern const char* const kSqlParametrosEDoc;

// Endpoint kinds of the service client.
enum TipoServico : int { ServicoCargas = 0, ServicoNFe = 1, ServicoCTe = 2, ServicoMDFe = 3 };

inline QString texto(const char* s) { return QString::fromUtf8(s); }

inline const QColor kVerde{0, 128, 0};
inline const QColor kVermelho{255, 0, 0};
inline const QString kCrLf = QStringLiteral("\r\n");

// "Código Retorno: <code> Mensagem: <text>", the error of a refused reply.
QString erroRetorno(const multicte::Retorno& r);
// A text field of a returned contract; empty when absent or nil.
QString campoTexto(const net::soap::SoapObject& o, const char* campo);
// The message of any error the window reports.
QString mensagemDe(const std::exception& e);

// The stored copy of a request: the token's text replaced, so the log never
// holds the API's secret.
QByteArray mascaraToken(const QByteArray& requisicao, const QString& token);

} // namespace zelta::multicte_janela
